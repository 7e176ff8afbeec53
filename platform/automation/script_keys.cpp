#include "platform/automation/script_keys.h"

#include <cctype>
#include <iterator>

namespace platform::automation {
namespace {

const struct {
  const char* word;
  ScriptKey key;
} kKeyWords[] = {
    {"enter", ScriptKey::Enter},
    {"escape", ScriptKey::Escape},
    {"tab", ScriptKey::Tab},
    {"shift-tab", ScriptKey::ShiftTab},
    {"space", ScriptKey::Space},
    {"backspace", ScriptKey::Backspace},
    {"delete", ScriptKey::Delete},
    {"up", ScriptKey::Up},
    {"down", ScriptKey::Down},
    {"left", ScriptKey::Left},
    {"right", ScriptKey::Right},
    {"home", ScriptKey::Home},
    {"end", ScriptKey::End},
    {"page-up", ScriptKey::PageUp},
    {"page-down", ScriptKey::PageDown},
};

bool IsTyped(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-'; }

}  // namespace

std::optional<KeyPress> ParseKeyPress(const std::string& word) {
  for (const auto& entry : kKeyWords) {
    if (word == entry.word) return KeyPress{KeyPress::kKey, entry.key, 0};
  }
  if (word.size() == 5 && word.compare(0, 4, "alt-") == 0 && IsTyped(word[4])) {
    return KeyPress{KeyPress::kMnemonic, ScriptKey::Enter, word[4]};
  }
  if (word.size() == 1 && IsTyped(word[0])) {
    return KeyPress{KeyPress::kCharacter, ScriptKey::Enter, word[0]};
  }
  return std::nullopt;
}

const std::string& KeyWords() {
  static const std::string words = [] {
    std::string joined;
    for (const auto& entry : kKeyWords) joined += std::string(entry.word) + "|";
    return joined + "alt-X|X";
  }();
  return words;
}

}  // namespace platform::automation
