// What the player keeps when a line fails, so that a failure seen once can be
// read afterwards: a picture of the whole screen and a list of its windows.
#pragma once

#include <string>

#include "platform/win32.h"

namespace wine_player {

// Saves the screen as a Windows bitmap (.bmp) file; false when it cannot.
bool SaveScreen(const std::string& path);

// Every top-level window from the top of the screen down: handle, process
// (marked when it is the program's), class, caption, rectangle, visible and
// enabled; for the program's visible windows, their controls too.
std::string WindowList(DWORD program);

}  // namespace wine_player
