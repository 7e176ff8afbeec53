// The layer's settings from the environment (SETUP_*), each checked when the
// program starts, before any window: a wrong value stops it with a message
// that names the variable, its value and what it may be.
#pragma once

#include <string>

namespace platform::entry {

struct Settings {
  std::string prefix;          // SETUP_PREFIX, checked with the machine
  bool windowDisplay = false;  // SETUP_UI, or whether there is an X display
  std::string script;          // SETUP_SCRIPT; "-" for standard input
  std::string transcript;      // SETUP_TRANSCRIPT
  bool showWindows = false;    // SETUP_SHOW_WINDOWS, or a person at the prompt
  bool prompt = false;         // headless, no script, standard input a terminal
};

// On a wrong value returns false and says why in `error`.
bool ReadSettings(Settings& settings, std::string& error);

}  // namespace platform::entry
