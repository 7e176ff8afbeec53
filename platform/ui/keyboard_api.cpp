// USER32's keyboard state of the thread: which keys are down and which are
// toggled, by virtual key. The dialog manager and the controls read Shift and
// Control from it when keys come as messages.
#include <algorithm>

#include "platform/ui/window_system.h"

using platform::ui::Windows;
using platform::ui::WindowSystem;

SHORT WINAPI GetKeyState(int key) {
  if (key < 0 || key > 255) return 0;
  BYTE state = Windows().keyboard()[size_t(key)];
  // Down sets the high bit of the result, toggled the low one.
  return SHORT(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

BOOL WINAPI GetKeyboardState(BYTE* keys) {
  if (!keys) return FALSE;
  const WindowSystem::KeyboardState& state = Windows().keyboard();
  std::copy(state.begin(), state.end(), keys);
  return TRUE;
}

BOOL WINAPI SetKeyboardState(BYTE* keys) {
  if (!keys) return FALSE;
  WindowSystem::KeyboardState state;
  std::copy(keys, keys + state.size(), state.begin());
  Windows().setKeyboard(state);
  return TRUE;
}
