// USER32's order of windows on the screen: GetWindow walks it, SetWindowPos
// changes it. Among top-level windows an owned window stays above its owner;
// among a window's children the first is the top, as it is first in the tab
// order.
#include <algorithm>
#include <vector>

#include "platform/ui/window_system.h"

using platform::ui::Rect;
using platform::ui::Window;
using platform::ui::Windows;
using platform::ui::WindowSystem;

namespace {

// The window's siblings from the top down.
std::vector<HWND> SiblingsFromTop(const WindowSystem& system, const Window& window) {
  if (window.parent) return window.parent->children;
  std::vector<HWND> order = system.topLevels();
  std::reverse(order.begin(), order.end());
  return order;
}

HWND Sibling(const WindowSystem& system, const Window& window, UINT relation) {
  std::vector<HWND> order = SiblingsFromTop(system, window);
  auto at = std::find(order.begin(), order.end(), window.handle());
  if (relation == GW_HWNDFIRST) return order.front();
  if (relation == GW_HWNDLAST) return order.back();
  if (relation == GW_HWNDNEXT) return at + 1 == order.end() ? nullptr : *(at + 1);
  return at == order.begin() ? nullptr : *(at - 1);
}

// A child goes first (HWND_TOP), last (HWND_BOTTOM) or after a sibling.
void ReorderChild(Window& child, HWND insertAfter) {
  std::vector<HWND>& children = child.parent->children;
  if (insertAfter == child.handle()) return;
  children.erase(std::remove(children.begin(), children.end(), child.handle()), children.end());
  auto at = children.begin();
  if (insertAfter == HWND_BOTTOM) {
    at = children.end();
  } else if (insertAfter != HWND_TOP) {
    at = std::find(children.begin(), children.end(), insertAfter);
    if (at != children.end()) ++at;
  }
  children.insert(at, child.handle());
}

void Reorder(WindowSystem& system, Window& window, HWND insertAfter) {
  if (window.parent) {
    ReorderChild(window, insertAfter);
  } else if (insertAfter == HWND_TOP) {
    system.placeOnTop(window.handle());
  } else if (insertAfter == HWND_BOTTOM) {
    system.placeBelow(window.handle(), nullptr);
  } else {
    system.placeBelow(window.handle(), insertAfter);
  }
}

}  // namespace

HWND WINAPI GetWindow(HWND handle, UINT relation) {
  WindowSystem& system = Windows();
  Window* window = system.find(handle);
  if (!window) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV:
      return Sibling(system, *window, relation);
    case GW_OWNER:
      return window->parent ? nullptr : window->owner;
    case GW_CHILD:
      return window->children.empty() ? nullptr : window->children.front();
    default:
      return nullptr;
  }
}

BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height,
                         UINT flags) {
  WindowSystem& system = Windows();
  Window* window = system.find(handle);
  if (!window) return FALSE;
  if (!(flags & SWP_NOMOVE)) window->rect = Rect{x, y, window->rect.width, window->rect.height};
  if (!(flags & SWP_NOSIZE)) window->rect = Rect{window->rect.x, window->rect.y, width, height};
  if (!(flags & SWP_NOZORDER)) Reorder(system, *window, insertAfter);
  if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) system.show(*window, flags & SWP_SHOWWINDOW);
  if (!(flags & SWP_NOACTIVATE) && window->isTopLevel() && window->visible) {
    system.activate(handle);
  }
  system.changed(*window);
  return TRUE;
}
