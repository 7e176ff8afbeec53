#include "install/folder_levels.h"

#include "common/setup_state.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The offset of the character after the one at `at`; the second byte of a
// double-byte character is never taken for a separator.
size_t Next(const char* text, size_t at) {
  return IsDBCSLeadByte(static_cast<BYTE>(text[at])) && text[at + 1] ? at + 2 : at + 1;
}

size_t SkipName(const char* text, size_t at) {
  while (text[at] && !IsSeparator(text[at])) at = Next(text, at);
  return at;
}

size_t SkipSeparators(const char* text, size_t at) {
  while (IsSeparator(text[at])) ++at;
  return at;
}

// The part of a path that no folder is made for: a drive ("c:", "c:\"), a
// root ("\") or a share ("\\server\share\").
size_t RootLength(const char* path) {
  if (path[0] && path[1] == ':') return SkipSeparators(path, 2);
  if (IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t share = SkipSeparators(path, SkipName(path, 2));
    return SkipSeparators(path, SkipName(path, share));
  }
  return SkipSeparators(path, 0);
}

bool IsFolder(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Fail(const char* level, char* failed) {
  snprintf(failed, kPathSize, "%s", level);
  return false;
}

}  // namespace

bool MakeFolderLevel(const char* path) { return _mkdir(path) == 0 || IsFolder(path); }

bool MakeFolderLevels(const char* path, char* failed) {
  if (!*path) return true;
  char level[kPathSize];
  // Each level above the last: up to a separator that more of the path follows.
  for (size_t end = SkipName(path, RootLength(path)); path[SkipSeparators(path, end)];
       end = SkipName(path, SkipSeparators(path, end))) {
    if (end >= sizeof level) return Fail(path, failed);
    memcpy(level, path, end);
    level[end] = '\0';
    if (!IsFolder(level) && !MakeFolderLevel(level)) return Fail(level, failed);
  }
  return MakeFolderLevel(path) || Fail(path, failed);
}
