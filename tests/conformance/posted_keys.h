// What a person's keys and the close box become when a test posts them: one
// step at a time, to the focused control or to its window, as the thread's
// queue would hold them; and the comma-separated log the tests compare.
#pragma once

#include <string>

#include "tests/conformance/win32_functions.h"

namespace conformance {

// A step goes to the focused control unless it names one; a sent step is
// sent at once, a held Shift is in the keyboard state until the next step.
struct Step {
  UINT message;
  WPARAM wParam;
  LPARAM lParam = 0;
  int control = 0;     // kTheDialog: the dialog itself
  int item = -1;       // a mouse step at the middle of this list box item
  bool click = false;  // the mouse button goes down and comes up at once
  bool sent = false;
  bool shifted = false;
  bool marked = false;  // WM_APP follows it to the window, to show what comes first
};
constexpr int kTheDialog = -1;

inline const Step kTab{WM_KEYDOWN, VK_TAB};
inline const Step kEnter{WM_KEYDOWN, VK_RETURN};
inline const Step kEscape{WM_KEYDOWN, VK_ESCAPE};
inline const Step kSpaceDown{WM_KEYDOWN, VK_SPACE};
inline const Step kSpaceUp{WM_KEYUP, VK_SPACE};
inline const Step kDown{WM_KEYDOWN, VK_DOWN};
inline const Step kClose{WM_CLOSE, 0};  // to the window, not the control
inline Step Char(char c) { return Step{WM_CHAR, WPARAM(static_cast<unsigned char>(c))}; }
inline Step AltChar(char c) { return Step{WM_SYSCHAR, WPARAM(static_cast<unsigned char>(c))}; }
// The step, then WM_APP posted to the window behind it.
inline Step Marked(Step step) {
  step.marked = true;
  return step;
}
inline Step Shifted(Step step) {
  step.shifted = true;
  return step;
}
inline Step Sent(int control, UINT message, WPARAM wParam, LPARAM lParam = 0) {
  return Step{message, wParam, lParam, control, true};
}
// The left mouse button going down or up at a point of a control's client area.
inline Step Press(int control, int x, int y) {
  return Step{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y), control};
}
inline Step Release(int control, int x, int y) {
  return Step{WM_LBUTTONUP, 0, MAKELPARAM(x, y), control};
}
// Down and up in one step: a list box that holds the mouse would otherwise
// follow the real pointer between the two.
inline Step ClickItem(int list, int item) {
  Step step = Press(list, 0, 0);
  step.item = item;
  step.click = true;
  return step;
}

// Shift and Control down or up in the thread's keyboard state, as GetKeyState
// reads it.
inline void HoldKeys(bool shift, bool control) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = keys[VK_LCONTROL] = control ? 0x80 : 0;
  SetKeyboardState(keys);
}
inline void HoldShift(bool down) { HoldKeys(down, false); }

// Takes a step: WM_CLOSE to the window, a key or character to the focused
// control with a repeat count of one (a key that comes up was down before),
// anything else to the control it names.
inline void PostStep(const Step& step, HWND window, HWND focus) {
  HoldShift(step.shifted);
  HWND target = focus;
  if (step.control == kTheDialog || step.message == WM_CLOSE) target = window;
  if (step.control > 0) target = GetDlgItem(window, step.control);
  LPARAM lParam = step.lParam;
  if (step.item >= 0) {
    int height = int(SendMessageA(target, LB_GETITEMHEIGHT, 0, 0));
    lParam = MAKELPARAM(4, step.item * height + height / 2);
  }
  if (step.message == WM_KEYDOWN || step.message == WM_CHAR || step.message == WM_SYSCHAR) {
    lParam = 1;
  } else if (step.message == WM_KEYUP) {
    lParam = LPARAM(0xC0000001u);
  }
  if (step.sent) {
    SendMessageA(target, step.message, step.wParam, lParam);
  } else {
    PostMessageA(target, step.message, step.wParam, lParam);
    if (step.click) PostMessageA(target, WM_LBUTTONUP, 0, lParam);
  }
  if (step.marked) PostMessageA(window, WM_APP, 0, 0);
}

inline void AddEvent(std::string& log, const std::string& event) {
  if (!log.empty()) log += ", ";
  log += event;
}

}  // namespace conformance
