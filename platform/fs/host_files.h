// Writing host files so that a destination is never left half written: the
// bytes go to a file beside it, which is then renamed into place.
#pragma once

#include <string>

#include "platform/win32.h"

namespace platform::fs {

// Replaces the file's bytes; it keeps its permission bits and HIDDEN.
bool ReplaceFileWith(const std::string& hostPath, const std::string& bytes);
// The copy gets `attributes` (READONLY, HIDDEN) in place of the replaced file's.
bool CopyHostFile(const std::string& source, const std::string& destination, DWORD attributes);
bool ReadHostFile(const std::string& hostPath, std::string& bytes);
// Both paths name one file, by any links.
bool SameHostFile(const std::string& a, const std::string& b);

}  // namespace platform::fs
