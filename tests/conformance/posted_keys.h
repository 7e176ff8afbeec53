// What a person's keys and the close box become when a test posts them: one
// step at a time, to the focused control or to its window, as the thread's
// queue would hold them; and the comma-separated log the tests compare.
#pragma once

#include <string>

#include "tests/conformance/win32_functions.h"

namespace conformance {

struct Step {
  UINT message;
  WPARAM wParam;
};

inline const Step kTab{WM_KEYDOWN, VK_TAB};
inline const Step kEnter{WM_KEYDOWN, VK_RETURN};
inline const Step kEscape{WM_KEYDOWN, VK_ESCAPE};
inline const Step kSpaceDown{WM_KEYDOWN, VK_SPACE};
inline const Step kSpaceUp{WM_KEYUP, VK_SPACE};
inline const Step kClose{WM_CLOSE, 0};  // to the window, not the control
inline Step Char(char c) { return Step{WM_CHAR, WPARAM(static_cast<unsigned char>(c))}; }
inline Step AltChar(char c) { return Step{WM_SYSCHAR, WPARAM(static_cast<unsigned char>(c))}; }

// Posts a step: WM_CLOSE to the window, a key or character to the focused
// control with a repeat count of one (a key that comes up was down before).
inline void PostStep(const Step& step, HWND window, HWND focus) {
  if (step.message == WM_CLOSE) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    return;
  }
  LPARAM flags = step.message == WM_KEYUP ? LPARAM(0xC0000001u) : 1;
  PostMessageA(focus, step.message, step.wParam, flags);
}

inline void AddEvent(std::string& log, const std::string& event) {
  if (!log.empty()) log += ", ";
  log += event;
}

}  // namespace conformance
