// What each command of the script language means, written once over a
// screen: the layer's player and the Win32 player both perform commands here.
#pragma once

#include <string>

#include "platform/automation/screen.h"
#include "platform/automation/script.h"

namespace platform::automation {

// Performs one command: an expectation looks, an action does what a person
// would. False when it cannot, with what the line wanted in `expected` and
// what the screen showed instead in `found`.
bool Perform(Screen& screen, const Command& command, std::string& expected, std::string& found);

// A window as the messages name it: "dialog NAME", "messagebox "CAPTION"
// "TEXT"", "window "CAPTION"" or "no active window".
std::string Describe(const Screen& screen, HWND window);

}  // namespace platform::automation
