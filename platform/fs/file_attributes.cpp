#include "platform/fs/file_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

namespace platform::fs {
namespace {

constexpr const char* kHiddenMark = "user.setup.hidden";
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// A mark that is absent, or that the host cannot keep, is already gone.
bool Removed(int result) { return result == 0 || errno == ENODATA || errno == ENOTSUP; }

DWORD Combined(bool directory, bool readOnly, bool hidden) {
  DWORD attributes = (directory ? FILE_ATTRIBUTE_DIRECTORY : 0) |
                     (readOnly ? FILE_ATTRIBUTE_READONLY : 0) |
                     (hidden ? FILE_ATTRIBUTE_HIDDEN : 0);
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

DWORD ErrorOf(int errorNumber) {
  return errorNumber == ENOTSUP  ? ERROR_NOT_SUPPORTED
         : errorNumber == ENOSPC ? ERROR_DISK_FULL
                                 : ERROR_ACCESS_DENIED;
}

}  // namespace

bool ReadHostAttributes(const std::string& hostPath, DWORD& attributes) {
  struct stat info;
  if (::stat(hostPath.c_str(), &info) != 0) return false;
  bool directory = S_ISDIR(info.st_mode);
  bool hidden = ::getxattr(hostPath.c_str(), kHiddenMark, nullptr, 0) >= 0;
  attributes = Combined(directory, !directory && !(info.st_mode & S_IWUSR), hidden);
  return true;
}

bool ReadOpenAttributes(int descriptor, DWORD& attributes) {
  struct stat info;
  if (::fstat(descriptor, &info) != 0) return false;
  bool directory = S_ISDIR(info.st_mode);
  bool hidden = ::fgetxattr(descriptor, kHiddenMark, nullptr, 0) >= 0;
  attributes = Combined(directory, !directory && !(info.st_mode & S_IWUSR), hidden);
  return true;
}

bool WriteHostAttributes(int descriptor, DWORD attributes, DWORD& error) {
  struct stat info;
  if (::fstat(descriptor, &info) != 0) {
    error = ERROR_FILE_NOT_FOUND;
    return false;
  }
  mode_t mode = info.st_mode & 07777;
  if (!S_ISDIR(info.st_mode)) {
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? mode & ~kWriteBits : mode | S_IWUSR;
  }
  // The host lets only a writer mark the entry, so the mark is set while the
  // owner may still write.
  bool opening = (mode & S_IWUSR) && !(info.st_mode & S_IWUSR);
  auto changeMode = [&] {
    return mode == (info.st_mode & 07777) || ::fchmod(descriptor, mode) == 0;
  };
  auto mark = [&] {
    return (attributes & FILE_ATTRIBUTE_HIDDEN)
               ? ::fsetxattr(descriptor, kHiddenMark, "1", 1, 0) == 0
               : Removed(::fremovexattr(descriptor, kHiddenMark));
  };
  bool done = opening ? changeMode() && mark() : mark() && changeMode();
  if (!done) error = ErrorOf(errno);
  return done;
}

bool WriteNewFileAttributes(int descriptor, DWORD attributes, mode_t mode) {
  if (attributes & FILE_ATTRIBUTE_READONLY) mode &= ~kWriteBits;
  bool marked =
      !(attributes & FILE_ATTRIBUTE_HIDDEN) || ::fsetxattr(descriptor, kHiddenMark, "1", 1, 0) == 0;
  return marked && ::fchmod(descriptor, mode) == 0;
}

}  // namespace platform::fs
