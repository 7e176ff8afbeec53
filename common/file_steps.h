// The steps that put a file in its place: each leaves its destination as it
// was, attributes included, when it fails. The manifest's renewal and the
// installation both take them.
#pragma once

#include "platform/win32.h"

// Whether GetFileAttributesA's answer is a file's: not a folder's, nor a
// failure's.
bool IsFile(DWORD attributes);

// Copies a file over its destination so that what is installed can be
// changed and replaced later: an existing destination loses READONLY and
// HIDDEN first, and the copy loses the READONLY it takes from a CD. A copy
// that fails leaves the destination as it was, attributes included. Gives
// whether the destination holds the source's bytes afterwards, as it does
// when the copy fails because both are the same file (it is then left
// without READONLY). When it does not, GetLastError() is the copy's error.
bool CopyIntoPlace(const char* source, const char* destination);
// Renames a file over another of the same folder at once; the replaced one
// loses READONLY and HIDDEN first, and gets them back when the rename fails.
bool ReplaceInPlace(const char* replacement, const char* destination);
