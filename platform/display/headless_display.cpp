#include "platform/display/headless_display.h"

#include "platform/display/window_description.h"
#include "platform/ui/window_system.h"

namespace platform::display {

void HeadlessDisplay::waitUntil(uint64_t deadline) {
  if (deadline > now_) now_ = deadline;
}

void HeadlessDisplay::windowChanged(HWND handle) {
  if (!showTo_ || shown_.count(handle)) return;
  const ui::Window* window = ui::Windows().find(handle);
  if (!window || !window->isTopLevel() || !window->visible) return;
  shown_.insert(handle);
  print(handle, showTo_);
}

void HeadlessDisplay::windowDestroyed(HWND window) {
  shown_.erase(window);
  if (lastPrinted_ == window) lastPrinted_ = nullptr;
}

void HeadlessDisplay::printActive(bool always) {
  std::FILE* to = showTo_ ? showTo_ : always ? stdout : nullptr;
  HWND active = ui::Windows().active();
  if (!to || (!always && active == lastPrinted_)) return;
  if (!active) {
    if (always) std::fputs("(no active window)\n", to);
    return;
  }
  print(active, to);
}

void HeadlessDisplay::print(HWND handle, std::FILE* to) {
  const ui::Window* window = ui::Windows().find(handle);
  if (!window) return;
  lastPrinted_ = handle;
  std::fputs(DescribeWindow(ui::Windows(), *window).c_str(), to);
  std::fflush(to);
}

}  // namespace platform::display
