// How a host entry carries the Win32 attributes the layer keeps: READONLY is
// the lack of the owner's write bit, HIDDEN an extended attribute of the entry
// ("user.setup.hidden"). A folder is never READONLY: Windows lets everyone
// write in a folder marked so, and the mark means nothing else here.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/win32.h"

namespace platform::fs {

// The attributes SetFileAttributesA can change here.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;

// The entry's attributes (DIRECTORY, READONLY, HIDDEN, or NORMAL alone);
// false when the entry cannot be examined.
bool ReadHostAttributes(const std::string& hostPath, DWORD& attributes);
// The same for an open entry.
bool ReadOpenAttributes(int descriptor, DWORD& attributes);
// Gives the open entry READONLY and HIDDEN as `attributes` has them; false
// with a Win32 error when the host refuses.
bool WriteHostAttributes(int descriptor, DWORD attributes, DWORD& error);
// The same for a new file that is still open: its permission bits become
// `mode`, less every write bit when READONLY is asked for.
bool WriteNewFileAttributes(int descriptor, DWORD attributes, mode_t mode);

}  // namespace platform::fs
