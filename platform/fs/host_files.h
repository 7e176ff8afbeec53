// Writing host files so that a destination is never left half written: the
// bytes go to a file beside it, which is then renamed into place.
#pragma once

#include <string>

#include "platform/win32.h"

namespace platform::fs {

// Opens a regular file for reading, never blocking on what only looks like
// one (a FIFO put in its place); -1 with errno otherwise.
int OpenRegularFile(const std::string& hostPath);
// Replaces the file's bytes; it keeps its permission bits and HIDDEN.
bool ReplaceFileWith(const std::string& hostPath, const std::string& bytes);
// The copy gets `attributes` (READONLY, HIDDEN) in place of the replaced file's.
bool CopyHostFile(const std::string& source, const std::string& destination, DWORD attributes);
bool ReadHostFile(const std::string& hostPath, std::string& bytes);
// Holds a folder locked against the other processes that lock it, so that a
// file in it is read, changed and replaced by one of them at a time.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};
// The folder of a host path.
std::string HostFolderOf(const std::string& hostPath);

// Both paths name one file, by any links.
bool SameHostFile(const std::string& a, const std::string& b);

}  // namespace platform::fs
