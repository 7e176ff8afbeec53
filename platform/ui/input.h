// The user's input, from a person at the window display or from a script:
// both come through these procedures, so both behave alike.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/window_system.h"

namespace platform::ui {

enum class Key {
  Enter,
  Escape,
  Tab,
  ShiftTab,
  Space,
  Backspace,
  Delete,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  Insert,
  PageUp,
  PageDown
};

// Keys held with another: Shift extends an edit's selection, Control moves by
// words and to the ends of the text; Shift or Control with Insert and Delete
// are the clipboard's keys.
enum KeyModifiers : unsigned { kNoModifiers = 0, kShift = 1, kControl = 2 };

// The key a WM_KEYDOWN's virtual-key code stands for among those above.
// Backspace is not among them: it comes to an edit as its character.
std::optional<Key> KeyOfVirtualKey(WPARAM code);
// Shift and Control as the thread's keyboard state holds them.
unsigned HeldModifiers(const WindowSystem& system);

// Mouse.
void ClickControl(WindowSystem& system, Window& control);
void ClickListItem(WindowSystem& system, Window& list, int index);
// The close box of a top-level window; false when it has none.
bool ClickCloseBox(WindowSystem& system, Window& window);

// Keyboard, to the focused control of the active window.
void PressKey(WindowSystem& system, Key key, unsigned modifiers = kNoModifiers);
// The caret, editing and clipboard keys of a focused edit control: every key
// but Enter, Escape, Tab, Shift+Tab, Space and Backspace.
bool IsEditKey(Key key);
void PressEditKey(WindowSystem& system, Window& edit, Key key, unsigned modifiers);
// The keys and characters a focused tree view takes: the arrows, Home and
// End move and open; + and - open and close; a letter finds a row.
void PressTreeKey(WindowSystem& system, Window& tree, Key key);
void TypeTreeCharacter(WindowSystem& system, Window& tree, char c);
// Selects the word at an offset of an edit's text, as a double click does.
void SelectWord(WindowSystem& system, Window& edit, int offset);
// Alt and a letter: the control whose text underlines it.
void PressMnemonic(WindowSystem& system, char letter);
// A printable character.
void TypeCharacter(WindowSystem& system, char c);
// The same three for a given dialog.
void PressDialogKey(WindowSystem& system, Window& dialog, Key key,
                    unsigned modifiers = kNoModifiers);
void PressDialogMnemonic(WindowSystem& system, Window& dialog, char letter);
void TypeDialogCharacter(WindowSystem& system, Window& dialog, char c);
// IsDialogMessageA: a message for the dialog or one of its controls is
// handled here, its keys as the dialog manager's keys and its characters as
// typing or mnemonics, and any other dispatched; false when it is for
// another window.
bool HandleDialogMessage(WindowSystem& system, Window& dialog, const MSG& message);
// Clicks into the edit control and replaces its text by typing.
void TypeInto(WindowSystem& system, Window& edit, const std::string& text);

// The push button that Enter clicks: the focused one, else the dialog's
// default push button; null when there is none.
Window* DefaultButton(WindowSystem& system, Window& dialog);

}  // namespace platform::ui
