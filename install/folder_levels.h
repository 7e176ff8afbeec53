// The folders the installation makes: every missing level of a path, from
// the top down.
#pragma once

#include "platform/win32.h"

// Makes one folder level; true when it is there afterwards.
bool MakeFolderLevel(const char* path);
// Makes every level of the folder that is not there yet, from the top down.
// False when a level cannot be made, or is a file, with that level's path in
// `failed` (a path buffer); the levels below it are not tried. An empty path
// names no folder to make.
bool MakeFolderLevels(const char* path, char* failed);
