#include "platform/display/model_window.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/base/code_page.h"
#include "platform/display/fltk_display.h"
#include "platform/display/painter.h"
#include "platform/display/scroll_bar.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit_lines.h"
#include "platform/ui/input.h"

namespace platform::display {
namespace {

constexpr char kPasteCharacter = 0x16;  // Ctrl+V, as the edit control takes it

// The window manager's close request does nothing: the caption's close box
// is ours.
void IgnoreClose(Fl_Widget*, void*) {}

bool Contains(const ui::Rect& rect, int x, int y) {
  return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

// The character offset in a line of text nearest to x pixels.
int OffsetAt(const std::string& line, int x) {
  int offset = 0;
  while (offset < int(line.size()) && fl_width(line.c_str(), offset + 1) < x) ++offset;
  return offset;
}

// Where a click at (x, y) of a control's own area puts an edit's caret, the
// text scrolled to its first line and by a number of pixels.
int CaretAt(const ui::WindowSystem& windows, const ui::Window& edit, int x, int y, int firstLine,
            int scrolled) {
  UseFont(windows, edit);
  x += scrolled;
  if (!edit.isMultilineEdit()) return OffsetAt(edit.text, x - 3);
  size_t wanted = size_t(firstLine + std::max(0, (y - 3) / Painter::LineHeight(edit)));
  std::vector<ui::EditLine> lines = ui::EditLines(edit.text);
  const ui::EditLine& line = lines[std::min(wanted, lines.size() - 1)];
  return int(line.start) + OffsetAt(edit.text.substr(line.start, line.length), x - 3);
}

// A press in an edit puts the caret there; shift extends the selection from
// its anchor, a double click selects the word.
void PressEdit(ui::WindowSystem& windows, ViewState& view, ui::Window& edit, int x, int y) {
  ui::ClickControl(windows, edit);
  int caret = CaretAt(windows, edit, x, y, view.firstLine[edit.handle()],
                      view.scrolledPixels[edit.handle()]);
  if (Fl::event_clicks() > 0) {
    ui::SelectWord(windows, edit, caret);
  } else if (Fl::event_state() & FL_SHIFT) {
    int anchor = edit.caretAtStart ? edit.selectionEnd : edit.selectionStart;
    windows.send(edit.handle(), EM_SETSEL, WPARAM(anchor), caret);
  } else {
    windows.send(edit.handle(), EM_SETSEL, WPARAM(caret), caret);
  }
}

// A press on a row's box, or a double click, opens or closes the row;
// elsewhere on the row it selects it.
void PressTree(ui::WindowSystem& windows, ui::Window& tree, int x, int y) {
  int row = ui::RowAt(tree, y);
  if (row < 0 || row >= int(tree.treeItems.size())) return;
  int boxX = 4 + tree.treeItems[size_t(row)].depth * 16;
  bool onBox = x >= boxX && x < boxX + 10;
  if (onBox || Fl::event_clicks() > 0) {
    ui::ToggleTreeItem(windows, tree, row);
  } else {
    ui::SelectTreeItem(windows, tree, row);
  }
}

// The model's key for an FLTK key code other than Tab.
std::optional<ui::Key> KeyOfCode(int code) {
  static const struct {
    int code;
    ui::Key key;
  } kKeys[] = {{FL_Enter, ui::Key::Enter},    {FL_KP_Enter, ui::Key::Enter},
               {FL_Escape, ui::Key::Escape},  {FL_BackSpace, ui::Key::Backspace},
               {FL_Delete, ui::Key::Delete},  {FL_Up, ui::Key::Up},
               {FL_Down, ui::Key::Down},      {FL_Left, ui::Key::Left},
               {FL_Right, ui::Key::Right},    {FL_Home, ui::Key::Home},
               {FL_End, ui::Key::End},        {FL_Insert, ui::Key::Insert},
               {FL_Page_Up, ui::Key::PageUp}, {FL_Page_Down, ui::Key::PageDown},
               {' ', ui::Key::Space}};
  for (const auto& entry : kKeys) {
    if (entry.code == code) return entry.key;
  }
  return std::nullopt;
}

}  // namespace

ModelWindow::ModelWindow(FltkDisplay& display, const ui::Window& window)
    : Fl_Double_Window(window.rect.x, window.rect.y, window.rect.width, window.rect.height),
      display_(display),
      handle_(window.handle()) {
  clear_border();
  callback(IgnoreClose);
  end();
}

ui::Window* ModelWindow::model() const { return ui::Windows().find(handle_); }

void ModelWindow::draw() {
  if (ui::Window* window = model()) Painter(ui::Windows(), display_.view()).paint(*window, 0, 0);
}

ui::Window* ModelWindow::controlAt(ui::Window& window, int x, int y) const {
  ui::WindowSystem& windows = ui::Windows();
  for (auto handle = window.children.rbegin(); handle != window.children.rend(); ++handle) {
    ui::Window* control = windows.find(*handle);
    // Group boxes let clicks through to what lies in them.
    if (control && control->visible && !control->isGroupBox() && Contains(control->rect, x, y)) {
      return control;
    }
  }
  return nullptr;
}

bool ModelWindow::inCloseBox(const ui::Window& window, int x, int y) const {
  if (!window.hasCloseBox()) return false;
  int right = window.rect.width - ui::kFrameWidth - 2;
  int top = ui::kFrameWidth + 2;
  return x >= right - kCloseBoxWidth && x < right && y >= top && y < top + kCloseBoxHeight;
}

int ModelWindow::handle(int event) {
  ui::Window* window = model();
  if (!window) return Fl_Double_Window::handle(event);
  switch (event) {
    case FL_PUSH:
      press(*window);
      return 1;
    case FL_DRAG:
      if (thumb_.control) dragThumb(*window);
      if (dragging_) {
        MoveWindow(handle_, Fl::event_x_root() - dragX_, Fl::event_y_root() - dragY_,
                   window->rect.width, window->rect.height, TRUE);
      }
      return 1;
    case FL_RELEASE:
      release(*window);
      return 1;
    case FL_MOUSEWHEEL:
      wheel(*window);
      return 1;
    case FL_KEYBOARD:
      return key();
    case FL_PASTE:
      // The host's clipboard arrives for a paste the person asked for.
      ui::Windows().clipboardFromHost(base::Utf8ToAnsi(Fl::event_text()));
      ui::TypeCharacter(ui::Windows(), kPasteCharacter);
      return 1;
    case FL_FOCUS:
    case FL_UNFOCUS:
    case FL_ENTER:
    case FL_LEAVE:
    case FL_MOVE:
      return 1;
    default:
      return Fl_Double_Window::handle(event);
  }
}

// A window the modal one has disabled takes no input; a click brings an
// enabled window to the front.
void ModelWindow::press(ui::Window& window) {
  ui::WindowSystem& windows = ui::Windows();
  if (!window.enabled) {
    fl_beep();
    return;
  }
  if (windows.active() != handle_) windows.activate(handle_);
  int x = Fl::event_x(), y = Fl::event_y();
  if (y < window.clientTop()) {
    closing_ = inCloseBox(window, x, y);
    dragging_ = !closing_ && (window.style & WS_CAPTION);
    dragX_ = Fl::event_x_root() - window.rect.x;
    dragY_ = Fl::event_y_root() - window.rect.y;
    return;
  }
  int clientX = x - window.clientLeft(), clientY = y - window.clientTop();
  if (ui::Window* control = controlAt(window, clientX, clientY)) {
    pressClient(*control, clientX - control->rect.x, clientY - control->rect.y);
  }
}

// A press on a scroll bar: an arrow scrolls a line, the track a page, and the
// thumb follows the mouse until it is let go.
bool ModelWindow::pressScrollBar(ui::Window& control, int x, int y) {
  ViewState& view = display_.view();
  for (bool vertical : {true, false}) {
    std::optional<ScrollBar> bar = vertical ? VerticalBar(ui::Windows(), control, view)
                                            : HorizontalBar(ui::Windows(), control, view);
    ScrollPart part = bar ? bar->partAt(x, y) : ScrollPart::Outside;
    if (part == ScrollPart::Outside) continue;
    int& first = ScrollPosition(view, control, vertical);
    if (part == ScrollPart::LineBack) first -= bar->lineStep;
    if (part == ScrollPart::LineForward) first += bar->lineStep;
    if (part == ScrollPart::PageBack) first -= bar->visible;
    if (part == ScrollPart::PageForward) first += bar->visible;
    if (part == ScrollPart::Thumb) {
      thumb_ = {control.handle(), vertical,
                (vertical ? y - bar->y : x - bar->x) - bar->thumbStart()};
    }
    first = std::max(0, std::min(first, bar->lastFirst()));
    redraw();
    return true;
  }
  return false;
}

// The thumb held with the mouse follows it along its bar.
void ModelWindow::dragThumb(ui::Window& window) {
  ui::Window* control = ui::Windows().find(thumb_.control);
  if (!control) return;
  ViewState& view = display_.view();
  std::optional<ScrollBar> bar = thumb_.vertical ? VerticalBar(ui::Windows(), *control, view)
                                                 : HorizontalBar(ui::Windows(), *control, view);
  if (!bar) return;
  int x = Fl::event_x() - window.clientLeft() - control->rect.x;
  int y = Fl::event_y() - window.clientTop() - control->rect.y;
  int along = thumb_.vertical ? y - bar->y : x - bar->x;
  ScrollPosition(view, *control, thumb_.vertical) = bar->firstForThumbAt(along - thumb_.grab);
  redraw();
}

void ModelWindow::pressClient(ui::Window& control, int x, int y) {
  ui::WindowSystem& windows = ui::Windows();
  if (!control.enabled) return;
  if (pressScrollBar(control, x, y)) return;
  ViewState& view = display_.view();
  switch (control.kind()) {
    case ui::WindowKind::Button:
      view.pressed = control.handle();  // clicked when the button is let go over it
      windows.send(control.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      redraw();
      break;
    case ui::WindowKind::Edit:
      PressEdit(windows, view, control, x, y);
      break;
    case ui::WindowKind::ListBox: {
      int row = ui::RowAt(control, y);
      if (row >= 0 && row < int(control.items.size())) {
        ui::ClickListItem(windows, control, row);
      } else {
        windows.setFocus(control.handle());
      }
      break;
    }
    case ui::WindowKind::TreeView:
      PressTree(windows, control, x, y);
      break;
    default:
      break;
  }
}

void ModelWindow::release(ui::Window& window) {
  ui::WindowSystem& windows = ui::Windows();
  dragging_ = false;
  thumb_ = {};
  int x = Fl::event_x(), y = Fl::event_y();
  if (closing_) {
    closing_ = false;
    if (inCloseBox(window, x, y)) ui::ClickCloseBox(windows, window);
    return;
  }
  ViewState& view = display_.view();
  HWND pressed = view.pressed;
  view.pressed = nullptr;
  ui::Window* button = windows.find(pressed);
  if (!button) return;
  redraw();
  int clientX = x - window.clientLeft(), clientY = y - window.clientTop();
  windows.send(pressed, WM_LBUTTONUP, 0,
               MAKELPARAM(clientX - button->rect.x, clientY - button->rect.y));
}

// The wheel scrolls the list, tree or multi-line edit under the mouse.
void ModelWindow::wheel(ui::Window& window) {
  int clientX = Fl::event_x() - window.clientLeft(), clientY = Fl::event_y() - window.clientTop();
  ui::Window* control = controlAt(window, clientX, clientY);
  if (!control) return;
  int step = Fl::event_dy() != 0 ? Fl::event_dy() * 3 : 3;
  ViewState& view = display_.view();
  if (control->kind() == ui::WindowKind::ListBox || control->kind() == ui::WindowKind::TreeView) {
    int total = int(control->kind() == ui::WindowKind::ListBox ? control->items.size()
                                                               : control->treeItems.size());
    int& first = control->topRow;
    first = std::max(0, std::min(first + step, total - Painter::VisibleRows(*control)));
  } else if (auto bar = VerticalBar(ui::Windows(), *control, view)) {
    int& first = view.firstLine[control->handle()];
    first = std::max(0, std::min(first + step, bar->lastFirst()));
  }
  redraw();
}

// Keys go to the model's active window, as the dialog manager takes them.
int ModelWindow::key() {
  ui::WindowSystem& windows = ui::Windows();
  int code = Fl::event_key();
  unsigned modifiers = ((Fl::event_state() & FL_SHIFT) ? unsigned(ui::kShift) : 0u) |
                       ((Fl::event_state() & FL_CTRL) ? unsigned(ui::kControl) : 0u);
  if (code == FL_Tab) {
    ui::PressKey(windows, (modifiers & ui::kShift) ? ui::Key::ShiftTab : ui::Key::Tab);
    return 1;
  }
  // A paste takes the host's clipboard, which arrives as FL_PASTE.
  bool paste =
      ((modifiers & ui::kControl) && code == 'v') || (modifiers == ui::kShift && code == FL_Insert);
  if (paste) {
    Fl::paste(*this, 1);
    return 1;
  }
  if (std::optional<ui::Key> pressed = KeyOfCode(code)) {
    ui::PressKey(windows, *pressed, modifiers);
    return 1;
  }
  if ((Fl::event_state() & FL_ALT) && code < 128 && std::isalnum(code)) {
    ui::PressMnemonic(windows, char(code));
    return 1;
  }
  if ((modifiers & ui::kControl) && (code == 'c' || code == 'x' || code == 'z')) {
    // Ctrl+C, Ctrl+X and Ctrl+Z, as the edit takes them
    ui::TypeCharacter(windows, char(code & 0x1F));
    return 1;
  }
  // Typed text arrives as UTF-8; the program takes its own 8-bit code page.
  std::string typed = base::Utf8ToAnsi(Fl::event_text());
  for (char c : typed) {
    if (static_cast<unsigned char>(c) >= 0x20) ui::TypeCharacter(windows, c);
  }
  return typed.empty() ? 0 : 1;
}

}  // namespace platform::display
