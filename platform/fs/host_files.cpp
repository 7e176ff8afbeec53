#include "platform/fs/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fs/descriptor.h"
#include "platform/fs/directory_stream.h"
#include "platform/fs/file_attributes.h"

namespace platform::fs {
namespace {

bool WriteAll(int descriptor, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(descriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= size_t(written);
  }
  return true;
}

// Hands every chunk of the file to `take` until the end; false on an error.
template <typename Take>
bool ReadChunks(int descriptor, Take take) {
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!take(buffer, size_t(got))) return false;
  }
}

constexpr const char* kTemporaryPrefix = ".setup-write-";

// A name for this process's temporary file, unique enough to try: the
// process and the clock's nanoseconds.
std::string TemporaryName() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return kTemporaryPrefix + std::to_string(getpid()) + "-" + std::to_string(now.tv_nsec);
}

// Removes the temporary files that processes no longer running left in the
// folder, killed before they could rename them.
void RemoveStaleTemporaries(int folder) {
  DirectoryStream stream(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  while (const dirent* entry = stream.next()) {
    std::string name = entry->d_name;
    if (name.rfind(kTemporaryPrefix, 0) != 0) continue;
    pid_t owner = pid_t(std::atol(name.c_str() + std::strlen(kTemporaryPrefix)));
    if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) {
      ::unlinkat(stream.descriptor(), name.c_str(), 0);
    }
  }
}

// A file for the bytes to go to before they are complete: an unnamed one,
// which a killed process leaves nowhere, or where the host's file system has
// none, a named one (after the stale ones are gone).
int OpenTemporary(int folder, std::string& name) {
  int unnamed = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed >= 0) return unnamed;
  RemoveStaleTemporaries(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName();
    int named =
        ::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (named >= 0 || errno != EEXIST) return named;
  }
  return -1;
}

bool LinkUnnamed(int descriptor, int folder, const std::string& name) {
  std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives a complete unnamed file its destination's name where nothing has it
// yet (one step: the file appears whole or not at all); otherwise a temporary
// name beside it, left in `temporary` for the rename over the destination.
bool NameUnnamed(int descriptor, int folder, const std::string& name, std::string& temporary) {
  if (LinkUnnamed(descriptor, folder, name)) return true;
  if (errno != EEXIST) return false;
  // A process killed between this naming and the rename leaves the whole
  // copy under its temporary name; the next replacing write here sweeps it.
  RemoveStaleTemporaries(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName();
    if (LinkUnnamed(descriptor, folder, temporary)) return true;
    if (errno != EEXIST) break;
  }
  temporary.clear();
  return false;
}

// Writes what `fill` produces into a temporary file in the folder, gives it
// the attributes and permission bits, then puts it in place: named `name` at
// once where that is free, else renamed over it; on any failure the
// temporary file is removed.
template <typename Fill>
bool WriteBeside(int folder, const std::string& name, DWORD attributes, mode_t mode, Fill fill) {
  std::string temporary;
  Descriptor out(OpenTemporary(folder, temporary));
  if (!out.isOpen()) return false;
  bool unnamed = temporary.empty();
  // The rename follows the naming at once: a process killed between the two
  // leaves the finished file under its temporary name.
  bool written =
      fill(out.get()) && WriteNewFileAttributes(out.get(), attributes, mode) &&
      (!unnamed || NameUnnamed(out.get(), folder, name, temporary)) &&
      (temporary.empty() || ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) &&
      out.closeNow();
  if (!written && !temporary.empty()) ::unlinkat(folder, temporary.c_str(), 0);
  return written;
}

}  // namespace

int KeepRegularFile(int descriptor) {
  if (descriptor < 0) return -1;
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
      fcntl(descriptor, F_SETFL, 0) != 0) {
    ::close(descriptor);
    errno = EACCES;
    return -1;
  }
  return descriptor;
}

int OpenRegularFile(const std::string& hostPath) {
  return KeepRegularFile(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

bool WriteFileIn(int folder, const std::string& name, const std::string& bytes, DWORD attributes,
                 mode_t mode) {
  return WriteBeside(folder, name, attributes, mode, [&](int descriptor) {
    return WriteAll(descriptor, bytes.data(), bytes.size());
  });
}

bool CopyFileInto(int source, int folder, const std::string& name, DWORD attributes) {
  return WriteBeside(folder, name, attributes, kNewFileMode, [&](int out) {
    return ReadChunks(source,
                      [out](const char* data, size_t size) { return WriteAll(out, data, size); });
  });
}

bool ReadOpenFile(int descriptor, std::string& bytes) {
  bytes.clear();
  struct stat info;
  if (fstat(descriptor, &info) == 0 && info.st_size > 0) bytes.reserve(size_t(info.st_size));
  return ReadChunks(descriptor, [&bytes](const char* data, size_t size) {
    bytes.append(data, size);
    return true;
  });
}

bool ReadHostFile(const std::string& hostPath, std::string& bytes) {
  Descriptor in(OpenRegularFile(hostPath));
  return in.isOpen() && ReadOpenFile(in.get(), bytes);
}

FolderLock::FolderLock(int folder) {
  descriptor_ = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) return;
  int locked;
  do {
    locked = ::flock(descriptor_, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing lets the lock go
}

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace platform::fs
