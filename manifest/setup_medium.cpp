#include "manifest/setup_medium.h"

#include "manifest/manifest.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The offset just after the text's last separator character, or 0.
size_t AfterLastSeparator(const char* text) {
  size_t after = 0;
  for (size_t i = 0; text[i]; ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && text[i + 1]) {
      ++i;  // the pair's second byte is never a separator
    } else if (IsSeparator(text[i])) {
      after = i + 1;
    }
  }
  return after;
}

bool EndsWithSeparator(const char* text) {
  size_t length = strlen(text);
  return length > 0 && AfterLastSeparator(text) == length;
}

constexpr DWORD kInTheWay = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;

bool IsFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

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

// A file of the Windows directory; without one there is no working copy.
bool FormatInWindowsDir(const char* name, char* path) {
  char windowsDir[kPathSize + 1];
  UINT length = GetWindowsDirectoryA(windowsDir, sizeof windowsDir);
  if (length == 0 || length >= sizeof windowsDir) return false;
  int written = snprintf(path, kPathSize, "%s\\%s", windowsDir, name);
  return written > 0 && written < kPathSize;
}

// Renames the renewed copy over the working copy at once; the working copy
// loses READONLY and HIDDEN first, and gets them back when that fails.
bool ReplaceWorkingCopy(const char* renewed, const char* workingCopy) {
  DWORD before = GetFileAttributesA(workingCopy);
  bool cleared = IsFile(before) && (before & kInTheWay);
  if (cleared) SetAttributes(workingCopy, before & ~kInTheWay);
  if (MoveFileExA(renewed, workingCopy, MOVEFILE_REPLACE_EXISTING)) return true;
  if (cleared) SetAttributes(workingCopy, before);
  return false;
}

// The medium's manifest is copied beside the working copy, the record is
// written into that copy, and the copy is renamed over the working copy:
// whenever the program ends, the working copy holds the record. When any of
// it fails, the working copy stays as it was.
bool RenewCarryingRecord(const char* source, const char* workingCopy, const char* renewed,
                         const InstalledRecord& record) {
  if (!CopyIntoPlace(source, renewed)) return false;
  if (WriteInstalledRecord(record, renewed) && ReplaceWorkingCopy(renewed, workingCopy)) {
    return true;
  }
  DeleteFileA(renewed);
  return false;
}

}  // namespace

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
  bool inPlace = SameContent(source, destination);
  if (cleared) SetAttributes(destination, inPlace ? before & ~FILE_ATTRIBUTE_READONLY : before);
  return inPlace;
}

void SplitMediumPath(const char* fullPath, SetupMedium* medium) {
  medium->drive[0] = '\0';
  const char* rest = fullPath;
  if (fullPath[0] && fullPath[1] == ':') {
    medium->drive[0] = fullPath[0];
    medium->drive[1] = ':';
    medium->drive[2] = '\0';
    rest = fullPath + 2;
  }
  size_t length = AfterLastSeparator(rest);
  memcpy(medium->directory, rest, length);
  medium->directory[length] = '\0';
}

bool LocateSetupMedium(SetupMedium* medium) {
  char fullPath[kPathSize];
  // A path that does not fit is cut, and the buffer's size comes back.
  DWORD length = GetModuleFileNameA(nullptr, fullPath, kPathSize);
  if (length > 0 && length < kPathSize) {
    SplitMediumPath(fullPath, medium);
    char manifest[kPathSize];
    if (MediumPath(*medium, kManifestName, manifest) && IsFile(GetFileAttributesA(manifest))) {
      return true;
    }
  }
  char* filePart = nullptr;
  length = SearchPathA(nullptr, "Setup.EXE", nullptr, kPathSize, fullPath, &filePart);
  // A path that does not fit gives the size it needs and fills nothing.
  if (length == 0 || length >= kPathSize) return false;
  SplitMediumPath(fullPath, medium);
  return true;
}

bool MediumPath(const SetupMedium& medium, const char* name, char* path) {
  const char* separator = medium.directory[0] && !EndsWithSeparator(medium.directory) ? "\\" : "";
  int length =
      snprintf(path, kPathSize, "%s%s%s%s", medium.drive, medium.directory, separator, name);
  if (length < 0 || length >= kPathSize) {
    path[0] = '\0';
    return false;
  }
  return true;
}

bool CopyManifestToWindowsDir(SetupMedium* medium, bool* inPlace) {
  if (inPlace) *inPlace = false;
  if (!LocateSetupMedium(medium)) return false;
  char source[kPathSize], workingCopy[kPathSize], renewed[kPathSize];
  if (!MediumPath(*medium, kManifestName, source) ||
      !FormatInWindowsDir(kManifestName, workingCopy) ||
      !FormatInWindowsDir(kRenewedManifestName, renewed)) {
    return true;
  }
  // The record of the last installation stays, or its absence: only an
  // installation changes it. A working copy whose record is too large to
  // carry whole stays as it is.
  static InstalledRecord kept;
  bool hadCopy = GetFileAttributesA(workingCopy) != INVALID_FILE_ATTRIBUTES;
  bool placed = hadCopy ? ReadInstalledRecord(&kept) &&
                              RenewCarryingRecord(source, workingCopy, renewed, kept)
                        : CopyIntoPlace(source, workingCopy);
  if (inPlace) *inPlace = placed;
  return true;
}
