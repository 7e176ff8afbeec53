#include "platform/ui/window_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/exit_codes.h"
#include "platform/base/runtime.h"
#include "platform/base/text.h"
#include "platform/ui/controls.h"

namespace platform::ui {

WindowSystem& Windows() { return Required(TheRuntime().windows, "window system"); }

void SetWindows(WindowSystem* windows) { TheRuntime().windows = windows; }

WindowSystem::WindowSystem(ui::Display& display, int screenWidth, int screenHeight)
    : display_(display), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

WindowSystem::~WindowSystem() = default;

Window* WindowSystem::find(HWND handle) const {
  auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second.get();
}

Window* WindowSystem::child(HWND parent, int id) const {
  Window* window = find(parent);
  if (!window) return nullptr;
  for (HWND handle : window->children) {
    Window* control = find(handle);
    if (control && control->id == id) return control;
  }
  return nullptr;
}

Window* WindowSystem::topLevelOf(HWND handle) const {
  Window* window = find(handle);
  while (window && window->parent) window = window->parent;
  return window;
}

Window& WindowSystem::create(WindowKind kind, const std::string& className, Window* parent,
                             HWND owner) {
  nextHandle_ += 4;
  HWND handle = reinterpret_cast<HWND>(nextHandle_);
  auto window = std::make_shared<Window>(handle, kind, className);
  window->parent = parent;
  window->owner = parent ? nullptr : owner;
  windows_[handle] = window;
  if (parent) {
    parent->children.push_back(handle);
  } else {
    topLevels_.push_back(handle);
  }
  return *window;
}

void WindowSystem::destroy(HWND handle) {
  Window* window = find(handle);
  if (!window) return;
  // Owned windows go with their owner, as in Win32.
  std::vector<HWND> owned;
  for (HWND top : topLevels_) {
    Window* other = find(top);
    if (other && other->owner == handle) owned.push_back(top);
  }
  for (HWND top : owned) destroy(top);
  bool wasTopLevel = window->isTopLevel();
  HWND owner = window->owner;
  destroyTree(*window);
  if (wasTopLevel) chooseActiveAfter(handle, owner);
}

void WindowSystem::destroyTree(Window& window) {
  HWND handle = window.handle();
  // The window stays alive until this call returns, whatever its handler does.
  std::shared_ptr<Window> hold = windows_.at(handle);
  send(handle, WM_DESTROY, 0, 0);
  std::vector<HWND> children = window.children;
  for (HWND child : children) {
    if (Window* control = find(child)) destroyTree(*control);
  }
  if (window.dialog && window.dialog->ownFont) fonts_.destroy(window.dialog->ownFont);
  forget(handle);
}

void WindowSystem::forget(HWND handle) {
  Window* window = find(handle);
  if (!window) return;
  timers_.killAll(handle);
  if (focus_ == handle) focus_ = nullptr;
  if (window->parent) {
    auto& siblings = window->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
  } else {
    topLevels_.erase(std::remove(topLevels_.begin(), topLevels_.end(), handle), topLevels_.end());
  }
  display_.windowDestroyed(handle);
  windows_.erase(handle);
}

LRESULT WindowSystem::send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = windows_.find(handle);
  if (found == windows_.end()) return 0;
  std::shared_ptr<Window> hold = found->second;
  return ClassProcedure(*this, *hold, message, wParam, lParam);
}

bool WindowSystem::post(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!find(handle)) return false;
  MSG queued{};
  queued.hwnd = handle;
  queued.message = message;
  queued.wParam = wParam;
  queued.lParam = lParam;
  queued.time = DWORD(display_.now());
  posted_.push_back(queued);
  return true;
}

bool WindowSystem::isWithin(HWND handle, HWND ancestor) const {
  for (const Window* window = find(handle); window; window = window->parent) {
    if (window->handle() == ancestor) return true;
  }
  return false;
}

bool WindowSystem::peek(MSG& message, HWND filter, UINT first, UINT last, bool remove) {
  display_.handlePending();
  auto forWindow = [&](HWND window) { return !filter || isWithin(window, filter); };
  auto inRange = [&](UINT id) { return (first == 0 && last == 0) || (id >= first && id <= last); };
  for (auto queued = posted_.begin(); queued != posted_.end(); ++queued) {
    if (!forWindow(queued->hwnd) || !inRange(queued->message)) continue;
    message = *queued;
    if (remove) posted_.erase(queued);
    return true;
  }
  if (!inRange(WM_TIMER)) return false;
  uint64_t now = display_.now();
  auto timer = remove ? timers_.takeDue(now, forWindow) : timers_.firstDue(now, forWindow);
  if (!timer) return false;
  message = MSG{};
  message.time = DWORD(now);
  message.hwnd = timer->window;
  message.message = WM_TIMER;
  message.wParam = timer->id;
  return true;
}

void WindowSystem::notifyParent(Window& control, WORD code) {
  if (!control.parent) return;
  send(control.parent->handle(), WM_COMMAND, MAKEWPARAM(WORD(control.id), code),
       reinterpret_cast<LPARAM>(control.handle()));
}

HWND WindowSystem::setFocus(HWND handle) {
  HWND previous = focus_;
  if (!handle) {
    focus_ = nullptr;
    return previous;
  }
  Window* window = find(handle);
  if (!window) return nullptr;
  Window* top = topLevelOf(handle);
  if (top->dialog) top->dialog->lastFocus = handle;
  // A window that is not on the screen yet gets the focus when it is activated.
  if (!top->visible) return previous;
  if (active_ != top->handle()) activate(top->handle());
  if (active_ != top->handle()) return previous;  // a modal window it owns took the activation
  if (focus_ == handle) return previous;
  HWND losing = focus_;
  focus_ = handle;
  if (losing) send(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
  send(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  if (Window* now = find(handle)) changed(*now);
  if (Window* old = find(losing)) changed(*old);
  return previous;
}

// A window a modal one has disabled hands the activation on to the enabled
// window it owns, as Windows gives it to the last active popup.
HWND WindowSystem::activePopupOf(HWND handle) const {
  for (auto top = topLevels_.rbegin(); top != topLevels_.rend(); ++top) {
    const Window* candidate = find(*top);
    if (candidate && candidate->owner == handle && candidate->visible) {
      return candidate->enabled ? *top : activePopupOf(*top);
    }
  }
  return nullptr;
}

// The window comes to the top, and the windows it owns above it: an owned
// window is never below its owner.
void WindowSystem::raise(HWND handle) {
  topLevels_.erase(std::remove(topLevels_.begin(), topLevels_.end(), handle), topLevels_.end());
  topLevels_.push_back(handle);
  std::vector<HWND> owned;
  for (HWND top : topLevels_) {
    if (const Window* candidate = find(top); candidate && candidate->owner == handle) {
      owned.push_back(top);
    }
  }
  for (HWND top : owned) raise(top);
}

// `other` null: the bottom of the screen.
void WindowSystem::placeBelow(HWND handle, HWND other) {
  if (handle == other) return;
  topLevels_.erase(std::remove(topLevels_.begin(), topLevels_.end(), handle), topLevels_.end());
  auto at = std::find(topLevels_.begin(), topLevels_.end(), other);
  topLevels_.insert(at == topLevels_.end() ? topLevels_.begin() : at, handle);
  keepOwnedAbove();
  for (HWND top : topLevels_) changed(*find(top));
}

// Each owned window goes just above its owner, as low as that allows; the
// order among the windows of one owner is kept.
void WindowSystem::keepOwnedAbove() {
  std::vector<HWND> order;
  std::function<void(HWND)> place = [&](HWND handle) {
    order.push_back(handle);
    for (HWND top : topLevels_) {
      if (const Window* owned = find(top); owned && owned->owner == handle) place(top);
    }
  };
  for (HWND top : topLevels_) {
    const Window* window = find(top);
    if (!window->owner || !find(window->owner)) place(top);
  }
  topLevels_ = order;
}

void WindowSystem::activate(HWND handle) {
  Window* window = find(handle);
  if (!window || !window->isTopLevel()) return;
  if (!window->enabled) {
    if (HWND popup = activePopupOf(handle)) window = find(popup);
  }
  active_ = window->handle();
  raise(active_);
  Window* focused = topLevelOf(focus_);
  if (focused != window) restoreFocus(*window);
  for (HWND top : topLevels_) changed(*find(top));
}

void WindowSystem::restoreFocus(Window& topLevel) {
  HWND target = topLevel.handle();
  if (topLevel.dialog && find(topLevel.dialog->lastFocus) &&
      topLevelOf(topLevel.dialog->lastFocus) == &topLevel) {
    target = topLevel.dialog->lastFocus;
  }
  HWND losing = focus_;
  focus_ = target;
  if (losing && losing != target) send(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(target), 0);
  send(target, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
}

void WindowSystem::chooseActiveAfter(HWND leaving, HWND owner) {
  if (active_ != leaving && find(active_)) return;
  active_ = nullptr;
  Window* ownerWindow = find(owner);
  if (ownerWindow && ownerWindow->visible && ownerWindow->enabled) {
    activate(owner);
    return;
  }
  for (auto top = topLevels_.rbegin(); top != topLevels_.rend(); ++top) {
    Window* candidate = find(*top);
    if (*top != leaving && candidate && candidate->visible && candidate->enabled) {
      activate(*top);
      return;
    }
  }
  if (!find(focus_) || topLevelOf(focus_)->handle() == leaving) focus_ = nullptr;
}

void WindowSystem::show(Window& window, bool visible) {
  if (window.visible == visible) return;
  window.visible = visible;
  changed(window);
  if (!window.isTopLevel()) return;
  if (visible) {
    activate(window.handle());
  } else {
    chooseActiveAfter(window.handle(), window.owner);
  }
}

void WindowSystem::enable(Window& window, bool enabled) {
  if (window.enabled == enabled) return;
  window.enabled = enabled;
  send(window.handle(), WM_ENABLE, enabled, 0);
  changed(window);
  if (!enabled && focus_ == window.handle() && window.parent) focus_ = nullptr;
}

void WindowSystem::runModalLoop(HWND dialog, const MessageFilter& dialogMessage) {
  for (;;) {
    Window* window = find(dialog);
    if (!window || !window->dialog || window->dialog->ended) return;
    pumpOnce(dialogMessage);
  }
}

void WindowSystem::pumpOnce(const MessageFilter& dialogMessage) {
  if (!posted_.empty()) {
    MSG message = posted_.front();
    posted_.pop_front();
    if (dialogMessage && dialogMessage(message)) return;
    send(message.hwnd, message.message, message.wParam, message.lParam);
    return;
  }
  if (auto due = timers_.nextDue()) {
    if (auto timer = timers_.takeDue(display_.now())) {
      send(timer->window, WM_TIMER, timer->id, 0);
    } else {
      display_.waitUntil(*due);
    }
    return;
  }
  if (input_) {
    display_.printActive(false);
    input_->onIdle();
    return;
  }
  if (!display_.waitForInput()) {
    std::fputs("setup: the program waits for input and nothing can give it\n", stderr);
    std::exit(kExitInputEnded);
  }
}

void WindowSystem::setClipboard(const std::string& text) {
  clipboard_ = text;
  display_.clipboardChanged(text);
}

bool WindowSystem::templateDenied(const std::string& name) const {
  for (const std::string& denied : deniedTemplates_) {
    if (base::NamesEqual(denied, name)) return true;
  }
  return false;
}

}  // namespace platform::ui
