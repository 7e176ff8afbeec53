#include "manifest/setup_medium.h"

#include "common/file_steps.h"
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

// A file of the Windows directory; without one there is no working copy.
bool FormatInWindowsDir(const char* name, char* path) {
  char windowsDir[kPathSize + 1];
  UINT length = GetWindowsDirectoryA(windowsDir, sizeof windowsDir);
  if (length == 0 || length >= sizeof windowsDir) return false;
  int written = snprintf(path, kPathSize, "%s\\%s", windowsDir, name);
  return written > 0 && written < kPathSize;
}

// The medium's manifest is copied beside the working copy, the record is
// written into that copy, and the copy is renamed over the working copy:
// whenever the program ends, the working copy holds the record. When any of
// it fails, the working copy stays as it was.
bool RenewCarryingRecord(const char* source, const char* workingCopy, const char* renewed,
                         const InstalledRecord& record) {
  if (!CopyIntoPlace(source, renewed)) return false;
  if (WriteInstalledRecord(record, renewed) && ReplaceInPlace(renewed, workingCopy)) {
    return true;
  }
  DeleteFileA(renewed);
  return false;
}

}  // namespace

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
