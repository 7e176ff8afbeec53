#include "platform/fs/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/directory_stream.h"

namespace platform::fs {
namespace {

constexpr const char* kTemporaryPrefix = ".setup-write-";
constexpr int kNameAttempts = 100;

// A name to try, unique enough: the process and the clock's nanoseconds. The
// number names no owner; the lock does.
std::string TemporaryName() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return kTemporaryPrefix + std::to_string(getpid()) + "-" + std::to_string(now.tv_nsec);
}

bool LockNow(int descriptor) { return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0; }

// The folder's entry `name` is the open file.
bool IsEntry(int folder, const std::string& name, int descriptor) {
  struct stat entry, file;
  return ::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(descriptor, &file) == 0 && entry.st_dev == file.st_dev &&
         entry.st_ino == file.st_ino;
}

// A new named file, locked before anything is written to it. A sweep that
// came between its making and its lock takes it away: another name is tried.
int OpenNamed(int folder, std::string& name) {
  RemoveStaleTemporaries(folder);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = TemporaryName();
    Descriptor file(
        ::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isOpen() && errno != EEXIST) break;
    if (file.isOpen() && LockNow(file.get()) && IsEntry(folder, name, file.get())) {
      return file.release();
    }
  }
  name.clear();
  return -1;
}

}  // namespace

TemporaryFile::TemporaryFile(int folder, Kind kind) : folder_(folder) {
  if (kind == Kind::Unnamed) {
    // Locked at once, so that it is locked from the moment it has a name.
    file_ = Descriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (file_.isOpen() && LockNow(file_.get())) return;
    file_ = Descriptor();
  }
  file_ = Descriptor(OpenNamed(folder, name_));
}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
}

bool TemporaryFile::link(const std::string& name) {
  std::string self = "/proc/self/fd/" + std::to_string(file_.get());
  if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  // Without /proc: the descriptor itself, which Linux lets its opener link
  // (since 6.10), and a process with CAP_DAC_READ_SEARCH always.
  return ::linkat(file_.get(), "", folder_, name.c_str(), AT_EMPTY_PATH) == 0;
}

TemporaryFile::Placed TemporaryFile::renameOver(const std::string& name) {
  if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return Placed::No;
  name_.clear();
  return Placed::Yes;
}

TemporaryFile::Placed TemporaryFile::putInPlace(const std::string& name) {
  if (!name_.empty()) return renameOver(name);
  if (link(name)) return Placed::Yes;
  if (errno != EEXIST) return Placed::UnnamedCannotBeNamed;
  // The rename follows the naming at once. A process killed between the two
  // leaves the whole file under its temporary name, its lock free: the next
  // replacing write in the folder sweeps it.
  RemoveStaleTemporaries(folder_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string temporary = TemporaryName();
    if (link(temporary)) {
      name_ = temporary;
      return renameOver(name);
    }
    if (errno != EEXIST) break;
  }
  return Placed::No;
}

void RemoveStaleTemporaries(int folder) {
  DirectoryStream stream(Descriptor(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  while (const dirent* entry = stream.next()) {
    std::string name = entry->d_name;
    if (name.rfind(kTemporaryPrefix, 0) != 0) continue;
    Descriptor file(::openat(stream.descriptor(), name.c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A free lock: its writer is gone. It goes while the name is still its.
    if (file.isOpen() && LockNow(file.get()) && IsEntry(stream.descriptor(), name, file.get())) {
      ::unlinkat(stream.descriptor(), name.c_str(), 0);
    }
  }
}

}  // namespace platform::fs
