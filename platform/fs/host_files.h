// Writing host files so that a destination is never left half written: the
// bytes go to a file beside it, which then takes the destination's name.
// Every write names its folder by a descriptor that was opened beneath the
// drive, never by a path, so that a folder swapped for a link meanwhile
// cannot lead the write anywhere else.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/fs/descriptor.h"
#include "platform/fs/host_resolver.h"
#include "platform/win32.h"

namespace platform::fs {

// The permission bits of a file the layer makes.
constexpr mode_t kNewFileMode = 0644;

// Opens a regular file for reading, never blocking on what only looks like
// one (a FIFO put in its place); not open, with errno, otherwise.
Descriptor OpenRegularFile(const std::string& hostPath);
// The same for a descriptor just opened with O_NONBLOCK: it is kept, made
// blocking, when it is a regular file, else closed (EACCES).
Descriptor KeepRegularFile(Descriptor file);
// Puts `bytes` in place as `name` in the folder, with the attributes and
// permission bits given; `placed`, when given, gets the new file's state.
bool WriteFileIn(int folder, const std::string& name, const std::string& bytes, DWORD attributes,
                 mode_t mode, FileVersion* placed = nullptr);
// Puts a copy of the open file `source` in place as `name` in the folder; it
// gets `attributes` (READONLY, HIDDEN) in place of the replaced file's.
bool CopyFileInto(int source, int folder, const std::string& name, DWORD attributes);
bool ReadHostFile(const std::string& hostPath, std::string& bytes);
// Reads what is left of an open file.
bool ReadOpenFile(int descriptor, std::string& bytes);
// Holds a folder locked against the other processes that lock it, so that a
// file in it is read, changed and replaced by one of them at a time. Another
// process that holds the lock longer than `patience` (stopped, or hung) is
// not waited for any longer: the lock is then not held, and timedOut().
class FolderLock {
 public:
  FolderLock(int folder, std::chrono::milliseconds patience);
  bool held() const { return locked_.isOpen(); }
  bool timedOut() const { return timedOut_; }

 private:
  Descriptor locked_;  // closing it lets the lock go
  bool timedOut_ = false;
};

// Both paths name one file, by any links.
bool SameHostFile(const std::string& a, const std::string& b);

}  // namespace platform::fs
