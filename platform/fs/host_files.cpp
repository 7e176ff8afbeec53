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

#include "platform/fs/directory_stream.h"
#include "platform/fs/file_attributes.h"

namespace platform::fs {
namespace {

// A file descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }
  bool closeNow() {
    int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0;
  }

 private:
  int descriptor_;
};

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

std::string FolderOf(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? "." : hostPath.substr(0, slash);
}

constexpr mode_t kNewFileMode = 0644;
constexpr const char* kTemporaryPrefix = ".setup-write-";

// A name for this process's temporary file in the folder, unique enough to
// try: the process and the clock's nanoseconds.
std::string TemporaryName(const std::string& folder) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return folder + "/" + kTemporaryPrefix + std::to_string(getpid()) + "-" +
         std::to_string(now.tv_nsec);
}

// Removes the temporary files that processes no longer running left in the
// folder, killed before they could rename them.
void RemoveStaleTemporaries(const std::string& folder) {
  DirectoryStream stream(folder);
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
int OpenTemporary(const std::string& folder, std::string& name) {
  int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed >= 0) return unnamed;
  RemoveStaleTemporaries(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(folder);
    int named = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (named >= 0 || errno != EEXIST) return named;
  }
  return -1;
}

// Gives a complete unnamed file its destination's name where nothing has it
// yet (one step: the file appears whole or not at all); otherwise a temporary
// name beside it, left in `name` for the rename over the destination.
bool NameUnnamed(int descriptor, const std::string& hostPath, std::string& name) {
  std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, hostPath.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno != EEXIST) return false;
  // A process killed between this naming and the rename leaves the whole
  // copy under its temporary name; the next replacing write here sweeps it.
  std::string folder = FolderOf(hostPath);
  RemoveStaleTemporaries(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(folder);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

// Writes what `fill` produces into a temporary file beside `hostPath`, gives
// it the attributes and permission bits, then puts it in place: named as
// `hostPath` at once where that is free, else renamed over it; on any failure
// the temporary file is removed.
template <typename Fill>
bool WriteBeside(const std::string& hostPath, DWORD attributes, mode_t mode, Fill fill) {
  std::string name;
  Descriptor out(OpenTemporary(FolderOf(hostPath), name));
  if (out.get() < 0) return false;
  bool unnamed = name.empty();
  // The rename follows the naming at once: a process killed between the two
  // leaves the finished file under its temporary name.
  bool written = fill(out.get()) && WriteNewFileAttributes(out.get(), attributes, mode) &&
                 (!unnamed || NameUnnamed(out.get(), hostPath, name)) &&
                 (name.empty() || std::rename(name.c_str(), hostPath.c_str()) == 0) &&
                 out.closeNow();
  if (!written && !name.empty()) ::unlink(name.c_str());
  return written;
}

}  // namespace

int OpenRegularFile(const std::string& hostPath) {
  int descriptor = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

bool ReplaceFileWith(const std::string& hostPath, const std::string& bytes) {
  struct stat info;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  mode_t mode = kNewFileMode;
  if (::stat(hostPath.c_str(), &info) == 0 && ReadHostAttributes(hostPath, attributes)) {
    mode = info.st_mode & 07777;
  }
  return WriteBeside(hostPath, attributes, mode, [&](int descriptor) {
    return WriteAll(descriptor, bytes.data(), bytes.size());
  });
}

bool CopyHostFile(const std::string& source, const std::string& destination, DWORD attributes) {
  Descriptor in(OpenRegularFile(source));
  if (in.get() < 0) return false;
  return WriteBeside(destination, attributes, kNewFileMode, [&](int out) {
    return ReadChunks(in.get(),
                      [out](const char* data, size_t size) { return WriteAll(out, data, size); });
  });
}

bool ReadHostFile(const std::string& hostPath, std::string& bytes) {
  Descriptor in(OpenRegularFile(hostPath));
  if (in.get() < 0) return false;
  bytes.clear();
  struct stat info;
  if (fstat(in.get(), &info) == 0 && info.st_size > 0) bytes.reserve(size_t(info.st_size));
  return ReadChunks(in.get(), [&bytes](const char* data, size_t size) {
    bytes.append(data, size);
    return true;
  });
}

FolderLock::FolderLock(const std::string& folder) {
  descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

std::string HostFolderOf(const std::string& hostPath) { return FolderOf(hostPath); }

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace platform::fs
