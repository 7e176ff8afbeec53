#include "platform/display/painter.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/dialog_face.h"
#include "platform/display/scroll_bar.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_font.h"
#include "platform/ui/edit_lines.h"
#include "platform/ui/input.h"

namespace platform::display {
namespace {

const Fl_Color kFace = fl_rgb_color(192, 192, 192);
const Fl_Color kLight = fl_rgb_color(223, 223, 223);
const Fl_Color kHighlight = fl_rgb_color(255, 255, 255);
const Fl_Color kShadow = fl_rgb_color(128, 128, 128);
const Fl_Color kDark = fl_rgb_color(0, 0, 0);
const Fl_Color kActiveCaption = fl_rgb_color(0, 0, 128);
const Fl_Color kInactiveCaption = fl_rgb_color(128, 128, 128);
const Fl_Color kSelection = fl_rgb_color(0, 0, 128);
const Fl_Color kGrayText = fl_rgb_color(128, 128, 128);

// A raised (or, pressed, sunken) two-line 3-D edge around a rectangle.
void RaisedEdge(int x, int y, int w, int h, bool pressed) {
  fl_color(pressed ? kDark : kHighlight);
  fl_xyline(x, y, x + w - 2);
  fl_yxline(x, y, y + h - 2);
  fl_color(pressed ? kHighlight : kDark);
  fl_xyline(x, y + h - 1, x + w - 1);
  fl_yxline(x + w - 1, y, y + h - 1);
  fl_color(pressed ? kShadow : kLight);
  fl_xyline(x + 1, y + 1, x + w - 3);
  fl_yxline(x + 1, y + 1, y + h - 3);
  fl_color(pressed ? kLight : kShadow);
  fl_xyline(x + 1, y + h - 2, x + w - 2);
  fl_yxline(x + w - 2, y + 1, y + h - 2);
}

// The sunken edge of a field (edit, list, check box) filled white.
void SunkenField(int x, int y, int w, int h, bool enabled) {
  fl_color(enabled ? kHighlight : kFace);
  fl_rectf(x + 2, y + 2, w - 4, h - 4);
  fl_color(kShadow);
  fl_xyline(x, y, x + w - 2);
  fl_yxline(x, y, y + h - 2);
  fl_color(kDark);
  fl_xyline(x + 1, y + 1, x + w - 3);
  fl_yxline(x + 1, y + 1, y + h - 3);
  fl_color(kLight);
  fl_xyline(x + 1, y + h - 2, x + w - 2);
  fl_yxline(x + w - 2, y + 1, y + h - 2);
  fl_color(kHighlight);
  fl_xyline(x, y + h - 1, x + w - 1);
  fl_yxline(x + w - 1, y, y + h - 1);
}

void FocusRectangle(int x, int y, int w, int h) {
  fl_color(kDark);
  fl_line_style(FL_DOT);
  fl_rect(x, y, w, h);
  fl_line_style(0);
}

// A label with its "&" mnemonic underlined, drawn from (x, baseline).
struct Label {
  std::string text;
  int underline = -1;  // index in text of the underlined character
};

Label ParseLabel(const std::string& raw) {
  Label label;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '&' && i + 1 < raw.size()) {
      if (raw[i + 1] != '&' && label.underline < 0) label.underline = int(label.text.size());
      ++i;
    }
    label.text += raw[i];
  }
  return label;
}

void DrawLabel(const Label& label, int x, int baseline) {
  fl_draw(label.text.c_str(), int(label.text.size()), x, baseline);
  if (label.underline < 0) return;
  int start = x + int(fl_width(label.text.c_str(), label.underline));
  int width = int(fl_width(label.text.c_str() + label.underline, 1));
  fl_xyline(start, baseline + 1, start + width - 1);
}

int LabelWidth(const Label& label) { return int(fl_width(label.text.c_str())); }

// The 16-pixel picture of a tree's row: a folder, or a drive of its kind.
void TreeImage(ui::TreeImage image, int x, int y) {
  switch (image) {
    case ui::TreeImage::Folder:
      fl_color(kDark);
      fl_rect(x, y + 3, 16, 12);
      fl_color(fl_rgb_color(255, 255, 128));
      fl_rectf(x + 1, y + 4, 14, 10);
      fl_color(fl_rgb_color(192, 160, 0));
      fl_rectf(x + 1, y + 1, 7, 3);
      break;
    case ui::TreeImage::CdRom:
      fl_color(kShadow);
      fl_pie(x, y, 16, 16, 0, 360);
      fl_color(kLight);
      fl_pie(x + 1, y + 1, 14, 14, 0, 360);
      fl_color(kHighlight);
      fl_pie(x + 6, y + 6, 4, 4, 0, 360);
      break;
    case ui::TreeImage::RemovableDisk:
      fl_color(kDark);
      fl_rectf(x + 1, y + 1, 14, 14);
      fl_color(kLight);
      fl_rectf(x + 4, y + 1, 8, 5);
      fl_color(kHighlight);
      fl_rectf(x + 3, y + 9, 10, 6);
      break;
    case ui::TreeImage::Desktop:  // the desktop's own colour in a frame
      fl_color(kDark);
      fl_rect(x, y + 2, 16, 12);
      fl_color(fl_rgb_color(0, 128, 128));
      fl_rectf(x + 1, y + 3, 14, 10);
      break;
    case ui::TreeImage::Computer:  // a screen on its stand
      fl_color(kDark);
      fl_rect(x + 1, y + 1, 14, 11);
      fl_color(fl_rgb_color(0, 128, 128));
      fl_rectf(x + 2, y + 2, 12, 9);
      fl_color(kShadow);
      fl_rectf(x + 5, y + 12, 6, 2);
      fl_rectf(x + 2, y + 14, 12, 2);
      break;
    case ui::TreeImage::FixedDisk:
    case ui::TreeImage::NetworkDrive:
      fl_color(kDark);
      fl_rect(x, y + 5, 16, 8);
      fl_color(kLight);
      fl_rectf(x + 1, y + 6, 14, 6);
      fl_color(fl_rgb_color(0, 192, 0));
      fl_rectf(x + 11, y + 9, 3, 2);
      if (image == ui::TreeImage::NetworkDrive) {
        fl_color(kDark);
        fl_yxline(x + 8, y + 13, y + 15);
        fl_xyline(x + 3, y + 15, x + 13);
      }
      break;
  }
}

// A control's entry in a view map, 0 when it has none.
int Lookup(const std::map<HWND, int>& map, HWND handle) {
  auto found = map.find(handle);
  return found == map.end() ? 0 : found->second;
}

const ui::Window* DialogOf(const ui::Window& control) { return control.parent; }

// FLTK wraps text at spaces only: a word wider than the box is broken where
// the box ends, as Windows breaks a long path.
std::string BreakLongWords(const std::string& text, int width) {
  std::string broken;
  double run = 0;  // the width of the word so far
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      run = 0;
    } else {
      double w = fl_width(&c, 1);
      if (run > 0 && run + w > width) {
        broken += '\n';
        run = 0;
      }
      run += w;
    }
    broken += c;
  }
  return broken;
}

}  // namespace

// Negative heights are character heights, positive ones cell heights; a
// control without a font of its own shows the system font, bold.
void UseFont(const ui::WindowSystem& windows, const ui::Window& window) {
  const ui::FontInfo* font = windows.fonts().find(window.font);
  if (!font) {
    fl_font(FL_HELVETICA_BOLD, 12);
    return;
  }
  if (DialogFaceLoaded() && ui::IsDialogFont(*font)) {
    fl_font(kDialogFace, ui::kDialogFontHeight);
    return;
  }
  // FLTK's sans face runs wider than the dialog font it stands in for.
  int size = font->height < 0 ? -font->height * 10 / 11 : font->height * 3 / 4;
  if (size < 8) size = 10;
  bool bold = font->weight >= 600;
  fl_font(bold ? FL_HELVETICA_BOLD : FL_HELVETICA, size);
}

int Painter::RowHeight(const ui::Window&) { return ui::kRowHeight; }

int Painter::VisibleRows(const ui::Window& control) {
  return std::max(1, (control.rect.height - 4) / RowHeight(control));
}

int Painter::LineHeight(const ui::Window&) { return ui::kEditLineHeight; }

void Painter::paint(const ui::Window& window, int x, int y) const {
  fl_push_clip(x, y, window.rect.width, window.rect.height);
  fl_color(kFace);
  fl_rectf(x, y, window.rect.width, window.rect.height);
  if (window.style & WS_CAPTION) {
    frame(window, x, y);
    caption(window, x, y);
  }
  int clientX = x + window.clientLeft(), clientY = y + window.clientTop();
  fl_push_clip(clientX, clientY, window.clientWidth(), window.clientHeight());
  // Group boxes first, so that what lies in them is drawn over their frame.
  for (int pass = 0; pass < 2; ++pass) {
    for (HWND handle : window.children) {
      const ui::Window* child = windows_.find(handle);
      if (child && child->visible && child->isGroupBox() == (pass == 0)) {
        control(*child, clientX, clientY);
      }
    }
  }
  fl_pop_clip();
  fl_pop_clip();
}

void Painter::frame(const ui::Window& window, int x, int y) const {
  RaisedEdge(x, y, window.rect.width, window.rect.height, false);
}

void Painter::caption(const ui::Window& window, int x, int y) const {
  bool active = windows_.active() == window.handle();
  int left = x + ui::kFrameWidth, top = y + ui::kFrameWidth;
  int width = window.rect.width - 2 * ui::kFrameWidth;
  fl_color(active ? kActiveCaption : kInactiveCaption);
  fl_rectf(left, top, width, ui::kCaptionHeight - 1);
  fl_color(active ? kHighlight : kFace);
  fl_font(FL_HELVETICA_BOLD, 11);
  fl_push_clip(left, top, width - kCloseBoxWidth - 6, ui::kCaptionHeight);
  fl_draw(window.text.c_str(), left + 3, top + 13);
  fl_pop_clip();
  if (!window.hasCloseBox()) return;
  int boxX = left + width - kCloseBoxWidth - 2, boxY = top + 2;
  fl_color(kFace);
  fl_rectf(boxX, boxY, kCloseBoxWidth, kCloseBoxHeight);
  RaisedEdge(boxX, boxY, kCloseBoxWidth, kCloseBoxHeight, false);
  // A message box that asks Yes or No has its close box greyed.
  bool usable =
      !(window.dialog && window.dialog->isMessageBox && window.dialog->buttons == MB_YESNO);
  fl_color(usable ? kDark : kShadow);
  for (int d = 0; d < 2; ++d) {
    fl_line(boxX + 4 + d, boxY + 3, boxX + 10 + d, boxY + 9);
    fl_line(boxX + 10 + d, boxY + 3, boxX + 4 + d, boxY + 9);
  }
}

void Painter::control(const ui::Window& control, int x, int y) const {
  int cx = x + control.rect.x, cy = y + control.rect.y;
  UseFont(windows_, control);
  switch (control.kind()) {
    case ui::WindowKind::Button:
      if (control.isGroupBox()) {
        groupBox(control, cx, cy);
      } else if (control.isCheckBox()) {
        checkBox(control, cx, cy);
      } else {
        pushButton(control, cx, cy);
      }
      break;
    case ui::WindowKind::Static:
      if ((control.style & SS_TYPEMASK) == SS_ICON) {
        icon(control, cx, cy);
      } else {
        staticText(control, cx, cy);
      }
      break;
    case ui::WindowKind::Edit:
      edit(control, cx, cy);
      break;
    case ui::WindowKind::ListBox:
      listBox(control, cx, cy);
      break;
    case ui::WindowKind::TreeView:
      treeView(control, cx, cy);
      break;
    default:
      break;
  }
}

void Painter::pushButton(const ui::Window& button, int x, int y) const {
  int w = button.rect.width, h = button.rect.height;
  const ui::Window* dialog = DialogOf(button);
  // The button Enter would click; a BS_DEFPUSHBUTTON shows its border while
  // no other push button has the focus.
  ui::Window* enterButton = dialog ? ui::DefaultButton(const_cast<ui::WindowSystem&>(windows_),
                                                       const_cast<ui::Window&>(*dialog))
                                   : nullptr;
  const ui::Window* focused = windows_.find(windows_.focus());
  bool focusOnPush = focused && focused->parent == dialog && focused->isPushButton();
  bool isDefault =
      enterButton == &button || (!focusOnPush && button.buttonType() == BS_DEFPUSHBUTTON);
  bool pressed = button.mouseDown;
  fl_color(kFace);
  fl_rectf(x, y, w, h);
  int ex = x, ey = y, ew = w, eh = h;
  if (isDefault) {
    fl_color(kDark);
    fl_rect(x, y, w, h);
    ex += 1, ey += 1, ew -= 2, eh -= 2;
  }
  if (pressed) {
    fl_color(kShadow);
    fl_rect(ex, ey, ew, eh);
  } else {
    RaisedEdge(ex, ey, ew, eh, false);
  }
  Label label = ParseLabel(button.text);
  int shift = pressed ? 1 : 0;
  int textX = x + (w - LabelWidth(label)) / 2 + shift;
  int baseline = y + (h + fl_height()) / 2 - fl_descent() + shift;
  fl_color(button.enabled ? kDark : kGrayText);
  DrawLabel(label, textX, baseline);
  if (windows_.focus() == button.handle()) FocusRectangle(x + 4, y + 4, w - 8, h - 8);
}

void Painter::checkBox(const ui::Window& box, int x, int y) const {
  int h = box.rect.height;
  int boxY = y + (h - 13) / 2;
  SunkenField(x, boxY, 13, 13, box.enabled);
  if (box.checkState == BST_CHECKED) {
    fl_color(box.enabled ? kDark : kShadow);
    for (int d = 0; d < 3; ++d) {
      fl_line(x + 3, boxY + 5 + d, x + 5, boxY + 7 + d);
      fl_line(x + 5, boxY + 7 + d, x + 9, boxY + 3 + d);
    }
  }
  Label label = ParseLabel(box.text);
  int baseline = y + (h + fl_height()) / 2 - fl_descent();
  fl_color(box.enabled ? kDark : kGrayText);
  DrawLabel(label, x + 17, baseline);
  if (windows_.focus() == box.handle()) {
    FocusRectangle(x + 15, baseline - fl_height() + fl_descent() - 1, LabelWidth(label) + 4,
                   fl_height() + 2);
  }
}

void Painter::groupBox(const ui::Window& box, int x, int y) const {
  int top = y + fl_height() / 2;
  int w = box.rect.width, h = box.rect.height - (top - y);
  fl_color(kShadow);
  fl_rect(x, top, w - 1, h - 1);
  fl_color(kHighlight);
  fl_xyline(x + 1, top + 1, x + w - 3);
  fl_yxline(x + 1, top + 1, top + h - 3);
  fl_xyline(x, top + h - 1, x + w - 1);
  fl_yxline(x + w - 1, top, top + h - 1);
  if (box.text.empty()) return;
  Label label = ParseLabel(box.text);
  fl_color(kFace);
  fl_rectf(x + 6, y, LabelWidth(label) + 4, fl_height());
  fl_color(kDark);
  DrawLabel(label, x + 8, y + fl_height() - fl_descent());
}

void Painter::staticText(const ui::Window& text, int x, int y) const {
  Fl_Align align = FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP;
  switch (text.style & SS_TYPEMASK) {
    case SS_CENTER:
      align |= FL_ALIGN_CENTER;
      break;
    case SS_RIGHT:
      align |= FL_ALIGN_RIGHT;
      break;
    default:
      align |= FL_ALIGN_LEFT;
      break;
  }
  fl_color(text.enabled ? kDark : kGrayText);
  fl_push_clip(x, y, text.rect.width, text.rect.height);
  std::string shown = (text.style & SS_NOPREFIX) ? text.text : ParseLabel(text.text).text;
  const ui::FontInfo* font = windows_.fonts().find(text.font);
  if (DialogFaceLoaded() && font && ui::IsDialogFont(*font)) {
    // The lines Windows breaks the text into, each aligned on its own.
    int top = y;
    for (const std::string& line : ui::BreakDialogText(shown, text.rect.width)) {
      fl_draw(line.c_str(), x, top, text.rect.width, ui::kDialogFontHeight, align & ~FL_ALIGN_WRAP,
              nullptr, 0);
      top += ui::kDialogFontHeight;
    }
  } else {
    shown = BreakLongWords(shown, text.rect.width);
    fl_draw(shown.c_str(), x, y, text.rect.width, text.rect.height, align, nullptr, 0);
  }
  fl_pop_clip();
}

void Painter::edit(const ui::Window& edit, int x, int y) const {
  int w = edit.rect.width, h = edit.rect.height;
  bool vertical = edit.style & WS_VSCROLL, horizontal = edit.style & WS_HSCROLL;
  if (edit.style & WS_BORDER) SunkenField(x, y, w, h, edit.enabled);
  int innerW = w - 4 - (vertical ? kScrollBarWidth : 0);
  int innerH = h - 4 - (horizontal ? kScrollBarWidth : 0);
  std::vector<ui::EditLine> lines = edit.isMultilineEdit()
                                        ? ui::EditLines(edit.text)
                                        : std::vector<ui::EditLine>{{0, edit.text.size()}};
  int first = Lookup(view_.firstLine, edit.handle());
  int left = x + 3 - Lookup(view_.scrolledPixels, edit.handle());
  fl_push_clip(x + 2, y + 2, innerW, innerH);
  bool focused = windows_.focus() == edit.handle();
  int lineHeight = LineHeight(edit);
  int lineTop = y + 3 + (edit.isMultilineEdit() ? 0 : (innerH - lineHeight) / 2);
  size_t start = size_t(edit.selectionStart), end = size_t(edit.selectionEnd);
  size_t caret = size_t(ui::EditCaret(edit));
  for (size_t i = int(first) < 0 ? 0 : size_t(first); i < lines.size(); ++i) {
    int top = lineTop + (int(i) - first) * lineHeight;
    if (top > y + h) break;
    const char* text = edit.text.c_str() + lines[i].start;
    size_t offset = lines[i].start, length = lines[i].length;
    if (focused && end > start && start < offset + length && end > offset) {
      size_t from = std::max(start, offset) - offset, to = std::min(end, offset + length) - offset;
      fl_color(kSelection);
      fl_rectf(left + int(fl_width(text, int(from))), top,
               int(fl_width(text + from, int(to - from))), lineHeight);
    }
    fl_color(edit.enabled ? kDark : kGrayText);
    fl_draw(text, int(length), left, top + fl_height() - fl_descent());
    if (focused && caret >= offset && caret <= offset + length) {
      fl_color(kDark);
      fl_yxline(left + int(fl_width(text, int(caret - offset))), top, top + lineHeight - 1);
    }
  }
  fl_pop_clip();
  if (auto shown = VerticalBar(windows_, edit, view_)) scrollBar(*shown, x, y);
  if (auto shown = HorizontalBar(windows_, edit, view_)) scrollBar(*shown, x, y);
  if (vertical && horizontal) {  // the square where the bars meet
    fl_color(kFace);
    fl_rectf(x + w - 2 - kScrollBarWidth, y + h - 2 - kScrollBarWidth, kScrollBarWidth,
             kScrollBarWidth);
  }
}

// A bar with an arrow box at each end and a thumb sized to the part in view;
// (x, y) is the control's corner.
void Painter::scrollBar(const ScrollBar& bar, int x, int y) const {
  int bx = x + bar.x, by = y + bar.y, across = kScrollBarWidth;
  int w = bar.vertical ? across : bar.length, h = bar.vertical ? bar.length : across;
  fl_color(fl_rgb_color(224, 224, 224));
  fl_rectf(bx, by, w, h);
  int endX = bar.vertical ? bx : bx + bar.length - across;
  int endY = bar.vertical ? by + bar.length - across : by;
  for (auto [ax, ay] : {std::pair<int, int>{bx, by}, {endX, endY}}) {
    fl_color(kFace);
    fl_rectf(ax, ay, across, across);
    RaisedEdge(ax, ay, across, across, false);
  }
  fl_color(kDark);
  if (bar.vertical) {
    fl_polygon(bx + 4, by + 10, bx + 11, by + 10, bx + 7, by + 6);
    fl_polygon(endX + 4, endY + 5, endX + 11, endY + 5, endX + 7, endY + 9);
  } else {
    fl_polygon(bx + 10, by + 4, bx + 10, by + 11, bx + 6, by + 7);
    fl_polygon(endX + 5, endY + 4, endX + 5, endY + 11, endX + 9, endY + 7);
  }
  int thumb = bar.thumbSize();
  if (thumb == 0) return;
  int tx = bar.vertical ? bx : bx + bar.thumbStart(),
      ty = bar.vertical ? by + bar.thumbStart() : by;
  fl_color(kFace);
  fl_rectf(tx, ty, bar.vertical ? across : thumb, bar.vertical ? thumb : across);
  RaisedEdge(tx, ty, bar.vertical ? across : thumb, bar.vertical ? thumb : across, false);
}

void Painter::listBox(const ui::Window& list, int x, int y) const {
  int w = list.rect.width, h = list.rect.height;
  SunkenField(x, y, w, h, list.enabled);
  int rows = VisibleRows(list), total = int(list.items.size());
  bool bar = (list.style & WS_VSCROLL) && total > rows;
  int first = list.topRow;
  int innerW = w - 4 - (bar ? kScrollBarWidth : 0);
  fl_push_clip(x + 2, y + 2, innerW, h - 4);
  bool focused = windows_.focus() == list.handle();
  for (int row = 0; row < rows && first + row < total; ++row) {
    int index = first + row;
    int top = y + 2 + row * RowHeight(list);
    bool selected = index == list.currentSelection;
    if (selected) {
      fl_color(kSelection);
      fl_rectf(x + 2, top, innerW, RowHeight(list));
    }
    fl_color(selected ? kHighlight : kDark);
    fl_draw(list.items[size_t(index)].c_str(), x + 4, top + RowHeight(list) - 4);
    if (selected && focused) FocusRectangle(x + 2, top, innerW, RowHeight(list));
  }
  fl_pop_clip();
  if (auto shown = VerticalBar(windows_, list, view_)) scrollBar(*shown, x, y);
}

void Painter::treeView(const ui::Window& tree, int x, int y) const {
  int w = tree.rect.width, h = tree.rect.height;
  SunkenField(x, y, w, h, tree.enabled);
  int rows = VisibleRows(tree), total = int(tree.treeItems.size());
  int first = tree.topRow;
  bool bar = total > rows;
  int innerW = w - 4 - (bar ? kScrollBarWidth : 0);
  fl_push_clip(x + 2, y + 2, innerW, h - 4);
  for (int row = 0; row < rows && first + row < total; ++row) {
    const ui::TreeItem& item = tree.treeItems[size_t(first + row)];
    int top = y + 2 + row * RowHeight(tree);
    int indent = x + 4 + item.depth * 16;
    if (item.expandable || item.expanded) {
      fl_color(kShadow);
      fl_rect(indent, top + 3, 9, 9);
      fl_color(kDark);
      fl_xyline(indent + 2, top + 7, indent + 6);
      if (!item.expanded) fl_yxline(indent + 4, top + 5, top + 9);
    }
    TreeImage(item.image, indent + 14, top);
    int textX = indent + 34;
    bool selected = first + row == tree.currentSelection;
    int textW = int(fl_width(item.text.c_str())) + 4;
    if (selected) {
      fl_color(kSelection);
      fl_rectf(textX - 2, top, textW, RowHeight(tree));
    }
    fl_color(selected ? kHighlight : kDark);
    fl_draw(item.text.c_str(), textX, top + RowHeight(tree) - 4);
  }
  fl_pop_clip();
  if (auto shown = VerticalBar(windows_, tree, view_)) scrollBar(*shown, x, y);
}

// The message box's icon: a question or information mark in a white disc, an
// exclamation mark in a yellow triangle, or an error's cross in a red disc.
void Painter::icon(const ui::Window& icon, int x, int y) const {
  const ui::Window* box = DialogOf(icon);
  if (!box || !box->dialog) return;
  ui::MessageBoxIcon kind = box->dialog->icon;
  if (kind == ui::MessageBoxIcon::Exclamation) {
    fl_color(kDark);
    fl_polygon(x + 16, y + 1, x + 31, y + 30, x + 1, y + 30);
    fl_color(fl_rgb_color(255, 255, 0));
    fl_polygon(x + 16, y + 4, x + 29, y + 28, x + 3, y + 28);
    fl_color(kDark);
    fl_rectf(x + 15, y + 11, 3, 10);
    fl_rectf(x + 15, y + 23, 3, 3);
    return;
  }
  fl_color(kDark);
  fl_pie(x, y, 32, 32, 0, 360);
  if (kind == ui::MessageBoxIcon::Error) {  // a white cross in a red disc
    fl_color(fl_rgb_color(255, 0, 0));
    fl_pie(x + 2, y + 2, 28, 28, 0, 360);
    fl_color(kHighlight);
    fl_line_style(FL_SOLID, 3);
    fl_line(x + 10, y + 10, x + 22, y + 22);
    fl_line(x + 22, y + 10, x + 10, y + 22);
    fl_line_style(0);
    return;
  }
  fl_color(kHighlight);
  fl_pie(x + 2, y + 2, 28, 28, 0, 360);
  fl_color(fl_rgb_color(0, 0, 255));
  fl_font(FL_TIMES_BOLD, 24);
  const char* mark = kind == ui::MessageBoxIcon::Question ? "?" : "i";
  fl_draw(mark, x + (32 - int(fl_width(mark))) / 2, y + 25);
}

}  // namespace platform::display
