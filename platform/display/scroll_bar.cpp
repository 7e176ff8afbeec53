#include "platform/display/scroll_bar.h"

#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/ui/edit_lines.h"

namespace platform::display {
namespace {

constexpr int kMinimumThumb = 8;
constexpr int kPixelsAnArrowScrolls = 8;

int Lookup(const std::map<HWND, int>& map, HWND handle) {
  auto found = map.find(handle);
  return found == map.end() ? 0 : found->second;
}

bool IsRowControl(const ui::Window& control) {
  return control.kind() == ui::WindowKind::ListBox || control.kind() == ui::WindowKind::TreeView;
}

// The widest line of an edit's text, in pixels of its font.
int WidestLine(const ui::WindowSystem& windows, const ui::Window& edit) {
  UseFont(windows, edit);
  int widest = 0;
  for (const ui::EditLine& line : ui::EditLines(edit.text)) {
    widest = std::max(widest, int(fl_width(edit.text.c_str() + line.start, int(line.length))));
  }
  return widest;
}

}  // namespace

int ScrollBar::thumbSize() const {
  int track = length - 2 * kScrollBarWidth;
  if (total <= visible || track < kMinimumThumb) return 0;
  return std::max(kMinimumThumb, int(int64_t(track) * visible / total));
}

int ScrollBar::thumbStart() const {
  int track = length - 2 * kScrollBarWidth;
  return kScrollBarWidth + int(int64_t(track - thumbSize()) * first / std::max(1, total - visible));
}

ScrollPart ScrollBar::partAt(int px, int py) const {
  int along = vertical ? py - y : px - x, across = vertical ? px - x : py - y;
  if (across < 0 || across >= kScrollBarWidth || along < 0 || along >= length) {
    return ScrollPart::Outside;
  }
  if (along < kScrollBarWidth) return ScrollPart::LineBack;
  if (along >= length - kScrollBarWidth) return ScrollPart::LineForward;
  if (thumbSize() == 0) return ScrollPart::Outside;
  if (along < thumbStart()) return ScrollPart::PageBack;
  if (along >= thumbStart() + thumbSize()) return ScrollPart::PageForward;
  return ScrollPart::Thumb;
}

int ScrollBar::firstForThumbAt(int position) const {
  int room = length - 2 * kScrollBarWidth - thumbSize();
  if (room <= 0) return first;
  int moved = std::max(0, std::min(room, position - kScrollBarWidth));
  return int(int64_t(moved) * lastFirst() / room);
}

std::optional<ScrollBar> VerticalBar(const ui::WindowSystem&, const ui::Window& control,
                                     const ViewState& view) {
  int width = control.rect.width, height = control.rect.height;
  ScrollBar bar;
  bar.x = width - 2 - kScrollBarWidth;
  bar.y = 2;
  if (IsRowControl(control)) {
    bar.total = int(control.kind() == ui::WindowKind::ListBox ? control.items.size()
                                                              : control.treeItems.size());
    bar.visible = Painter::VisibleRows(control);
    bool shown = control.kind() == ui::WindowKind::TreeView || (control.style & WS_VSCROLL);
    if (!shown || bar.total <= bar.visible) return std::nullopt;
    bar.length = height - 4;
    bar.first = control.topRow;
    return bar;
  }
  if (control.kind() != ui::WindowKind::Edit || !(control.style & WS_VSCROLL)) return std::nullopt;
  bool across = control.style & WS_HSCROLL;
  bar.length = height - 4 - (across ? kScrollBarWidth : 0);
  bar.visible = std::max(1, bar.length / Painter::LineHeight(control));
  bar.total = int(ui::EditLines(control.text).size());
  bar.first = Lookup(view.firstLine, control.handle());
  return bar;
}

std::optional<ScrollBar> HorizontalBar(const ui::WindowSystem& windows, const ui::Window& control,
                                       const ViewState& view) {
  if (control.kind() != ui::WindowKind::Edit || !(control.style & WS_HSCROLL)) return std::nullopt;
  bool down = control.style & WS_VSCROLL;
  ScrollBar bar;
  bar.vertical = false;
  bar.x = 2;
  bar.y = control.rect.height - 2 - kScrollBarWidth;
  bar.length = control.rect.width - 4 - (down ? kScrollBarWidth : 0);
  bar.visible = std::max(1, bar.length - 2);
  bar.total = WidestLine(windows, control) + 4;  // room for the caret after the last character
  bar.first = Lookup(view.scrolledPixels, control.handle());
  bar.lineStep = kPixelsAnArrowScrolls;
  return bar;
}

int& ScrollPosition(ViewState& view, ui::Window& control, bool vertical) {
  if (!vertical) return view.scrolledPixels[control.handle()];
  if (IsRowControl(control)) return control.topRow;
  return view.firstLine[control.handle()];
}

}  // namespace platform::display
