#include "platform/display/fltk_display.h"

#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <unistd.h>

#include <thread>

#include "platform/base/code_page.h"
#include "platform/base/exit_codes.h"
#include "platform/base/text.h"
#include "platform/display/dialog_face.h"
#include "platform/display/model_window.h"
#include "platform/display/png_writer.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit_lines.h"
#include "platform/ui/window_system.h"

namespace platform::display {
namespace {

// Text set in a tight loop (the disk search's status line) is painted at most
// this often, not once per change.
constexpr uint64_t kRepaintInterval = 30;

}  // namespace

FltkDisplay::FltkDisplay() : start_(std::chrono::steady_clock::now()) {
  Fl::visual(FL_DOUBLE | FL_RGB);
}

FltkDisplay::~FltkDisplay() {
  for (auto& entry : windows_) delete entry.second;
}

// The connection made here is the one FLTK goes on with: closing it could
// make a server reset that refuses the next one.
namespace {

// Xlib's own answer to a lost display is exit code 1, the code of a normal
// end: this says what happened and ends with a code of its own.
int DisplayLost(::Display*) {
  static const char kMessage[] = "setup: the X display was lost; the program ends\n";
  ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
  _exit(kExitDisplayLost);
}

}  // namespace

bool FltkDisplay::Open(std::string& error) {
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    error = std::string("cannot open the X display ") + (name ? name : "(DISPLAY is not set)");
    return false;
  }
  fl_open_display(display);
  XSetIOErrorHandler(DisplayLost);
  LoadDialogFace();
  return true;
}

uint64_t FltkDisplay::now() const {
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start_)
                      .count());
}

// One wait: the loop that called asks again when time is left. What is to be
// painted is painted first, within the wait (a first paint loads the fonts),
// not added to it.
void FltkDisplay::waitUntil(uint64_t deadline) {
  Fl::flush();
  uint64_t current = now();
  if (deadline > current) Fl::wait(double(deadline - current) / 1000.0);
  lastFlush_ = now();
}

void FltkDisplay::sleep(uint32_t milliseconds) {
  Fl::flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void FltkDisplay::handlePending() {
  Fl::check();
  lastFlush_ = now();
}

bool FltkDisplay::waitForInput() {
  Fl::wait(1e9);
  lastFlush_ = now();
  return true;
}

void FltkDisplay::windowChanged(HWND handle) {
  ui::Window* window = ui::Windows().find(handle);
  if (!window) return;
  const ui::Window* top = ui::Windows().topLevelOf(handle);
  keepInView(*window);
  sync(*top);
  followPages(*top);
  flushSoon();
}

void FltkDisplay::screenshotOfPage(const std::string& path, const std::string& templateName) {
  pageShots_.push_back(PageShot{templateName, path, nullptr});
}

// A page being followed is saved as it stands whenever it changes while it is
// the active window and in sight.
void FltkDisplay::followPages(const ui::Window& top) {
  const ui::DialogState* dialog = top.dialog.get();
  if (!dialog || !top.visible || ui::Windows().active() != top.handle()) return;
  for (PageShot& shot : pageShots_) {
    if (shot.page ? shot.page != top.handle()
                  : !base::NamesEqual(dialog->templateName, shot.templateName)) {
      continue;
    }
    shot.page = top.handle();
    screenshot(shot.path);
  }
}

void FltkDisplay::flushSoon() {
  uint64_t current = now();
  if (current - lastFlush_ < kRepaintInterval) return;
  Fl::flush();
  lastFlush_ = current;
}

// The host's clipboard gets the text in UTF-8, as X programs take it.
void FltkDisplay::clipboardChanged(const std::string& text) {
  std::string utf8 = base::AnsiToUtf8(text);
  Fl::copy(utf8.c_str(), int(utf8.size()), 1);
}

bool FltkDisplay::screenSize(int& width, int& height) const {
  if (Fl::w() <= 0 || Fl::h() <= 0) return false;
  width = Fl::w();
  height = Fl::h();
  return true;
}

void FltkDisplay::sync(const ui::Window& top) {
  auto found = windows_.find(top.handle());
  ModelWindow* shown = found == windows_.end() ? nullptr : found->second;
  if (!top.visible) {
    if (shown) shown->hide();
    return;
  }
  if (!shown) {
    shown = new ModelWindow(*this, top);
    windows_[top.handle()] = shown;
    shown->show();
  }
  const ui::Rect& rect = top.rect;
  if (shown->x() != rect.x || shown->y() != rect.y || shown->w() != rect.width ||
      shown->h() != rect.height) {
    shown->resize(rect.x, rect.y, rect.width, rect.height);
  }
  // The window manager's title, a taskbar's entry, is the caption.
  std::string title = base::AnsiToUtf8(top.text);
  if (title != (shown->label() ? shown->label() : "")) shown->copy_label(title.c_str());
  if (!shown->shown()) shown->show();
  // The active window comes to the front and takes the keyboard, with or
  // without a window manager.
  if (ui::Windows().active() == top.handle() && raised_ != top.handle()) {
    shown->show();
    shown->wait_for_expose();
    XSetInputFocus(fl_display, fl_xid(shown), RevertToParent, CurrentTime);
    Fl::focus(shown);
    raised_ = top.handle();
  }
  shown->redraw();
}

// A list's selected row and an edit's caret stay in sight.
void FltkDisplay::keepInView(ui::Window& control) {
  if (control.kind() == ui::WindowKind::ListBox || control.kind() == ui::WindowKind::TreeView) {
    int& first = control.topRow;
    int rows = Painter::VisibleRows(control), selected = control.currentSelection;
    if (selected >= 0 && selected < first) first = selected;
    if (selected >= first + rows) first = selected - rows + 1;
    return;
  }
  if (control.kind() != ui::WindowKind::Edit) return;
  // The caret's line stays in sight, and the caret within it.
  size_t caret = size_t(ui::EditCaret(control));
  bool vertical = control.style & WS_VSCROLL;
  int width = control.rect.width - 6 - (vertical ? kScrollBarWidth : 0);
  ui::EditLine line{0, control.text.size()};
  if (control.isMultilineEdit()) {
    int number = ui::LineOfOffset(control.text, caret);
    line = ui::EditLines(control.text)[size_t(number)];
    int visible =
        std::max(1, (control.rect.height - 4 - kScrollBarWidth) / Painter::LineHeight(control));
    int& first = view_.firstLine[control.handle()];
    if (number < first) first = number;
    if (number >= first + visible) first = number - visible + 1;
  }
  UseFont(ui::Windows(), control);
  int caretX = int(fl_width(control.text.c_str() + line.start, int(caret - line.start)));
  int& scrolled = view_.scrolledPixels[control.handle()];
  if (caretX < scrolled) scrolled = std::max(0, caretX - width / 3);
  if (caretX > scrolled + width) scrolled = caretX - width;
}

void FltkDisplay::windowDestroyed(HWND handle) {
  for (size_t i = pageShots_.size(); i-- > 0;) {
    if (pageShots_[i].page == handle) pageShots_.erase(pageShots_.begin() + long(i));
  }
  view_.firstLine.erase(handle);
  view_.scrolledPixels.erase(handle);
  if (view_.pressed == handle) view_.pressed = nullptr;
  if (raised_ == handle) raised_ = nullptr;
  auto found = windows_.find(handle);
  if (found == windows_.end()) return;
  found->second->hide();
  Fl::delete_widget(found->second);
  windows_.erase(found);
}

// The screen as the model has it: the desktop, then every visible top-level
// window from the bottom up.
bool FltkDisplay::screenshot(const std::string& path) {
  ui::WindowSystem& windows = ui::Windows();
  int width = windows.screenWidth(), height = windows.screenHeight();
  Fl_Image_Surface surface(width, height);
  surface.set_current();
  fl_color(fl_rgb_color(0, 128, 128));
  fl_rectf(0, 0, width, height);
  Painter painter(windows, view_);
  for (HWND handle : windows.topLevels()) {
    const ui::Window* window = windows.find(handle);
    if (window && window->visible) painter.paint(*window, window->rect.x, window->rect.y);
  }
  Fl_RGB_Image* image = surface.image();
  Fl_Display_Device::display_device()->set_current();
  if (!image) return false;
  const uint8_t* pixels = reinterpret_cast<const uint8_t*>(image->data()[0]);
  int stride = image->ld() ? image->ld() : image->w() * image->d();
  bool written = image->d() == 3 && WritePng(path, pixels, image->w(), image->h(), stride);
  delete image;
  return written;
}

}  // namespace platform::display
