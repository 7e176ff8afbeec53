// The keys a script's `key` line presses: the one list of their words, which
// reading a script, the help and every screen take.
#pragma once

#include <optional>
#include <string>

namespace platform::automation {

enum class ScriptKey {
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
  PageUp,
  PageDown,
};

// What a key word asks for: a key by its name, "alt-X" (the mnemonic X), or
// a letter, a digit, '+' or '-' typed.
struct KeyPress {
  enum Kind { kKey, kMnemonic, kCharacter };
  Kind kind = kKey;
  ScriptKey key = ScriptKey::Enter;
  char character = 0;  // a mnemonic's or a typed character
};

std::optional<KeyPress> ParseKeyPress(const std::string& word);

// The words as a script's forms show them: "enter|escape|...|alt-X|X".
const std::string& KeyWords();

}  // namespace platform::automation
