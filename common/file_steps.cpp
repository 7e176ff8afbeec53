#include "common/file_steps.h"

namespace {

constexpr DWORD kInTheWay = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;

// A file without any attribute is NORMAL.
void SetAttributes(const char* path, DWORD attributes) {
  SetFileAttributesA(path, attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

void ClearAttributes(const char* path, DWORD cleared) {
  DWORD attributes = GetFileAttributesA(path);
  if (IsFile(attributes) && (attributes & cleared)) SetAttributes(path, attributes & ~cleared);
}

// Opens a file for reading while others may read it too.
HANDLE OpenToCompare(const char* path) {
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Both files can be read and hold the same bytes.
bool SameContent(const char* first, const char* second) {
  HANDLE a = OpenToCompare(first);
  HANDLE b = a == INVALID_HANDLE_VALUE ? INVALID_HANDLE_VALUE : OpenToCompare(second);
  bool same = b != INVALID_HANDLE_VALUE;
  static char chunkA[65536], chunkB[65536];
  for (DWORD readA = sizeof chunkA; same && readA == sizeof chunkA;) {
    DWORD readB = 0;
    same = ReadFile(a, chunkA, sizeof chunkA, &readA, nullptr) &&
           ReadFile(b, chunkB, sizeof chunkB, &readB, nullptr) && readA == readB &&
           memcmp(chunkA, chunkB, readA) == 0;
  }
  if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
  if (a != INVALID_HANDLE_VALUE) CloseHandle(a);
  return same;
}

}  // namespace

bool IsFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CopyIntoPlace(const char* source, const char* destination) {
  DWORD before = GetFileAttributesA(destination);
  // A copy that cannot go ahead, its source being no file, changes nothing.
  bool cleared = IsFile(before) && (before & kInTheWay) && IsFile(GetFileAttributesA(source));
  if (cleared) SetAttributes(destination, before & ~kInTheWay);
  if (CopyFileA(source, destination, FALSE)) {
    ClearAttributes(destination, FILE_ATTRIBUTE_READONLY);  // as a CD's files are
    return true;
  }
  // A failed copy leaves the destination as it was, but for READONLY when
  // the destination holds the file all the same.
  DWORD error = GetLastError();
  bool inPlace = SameContent(source, destination);
  if (cleared) SetAttributes(destination, inPlace ? before & ~FILE_ATTRIBUTE_READONLY : before);
  SetLastError(error);
  return inPlace;
}

bool ReplaceInPlace(const char* replacement, const char* destination) {
  DWORD before = GetFileAttributesA(destination);
  bool cleared = IsFile(before) && (before & kInTheWay);
  if (cleared) SetAttributes(destination, before & ~kInTheWay);
  if (MoveFileExA(replacement, destination, MOVEFILE_REPLACE_EXISTING)) return true;
  if (cleared) SetAttributes(destination, before);
  return false;
}
