#include "platform/fs/host_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/fs/descriptor.h"
#include "platform/fs/file_attributes.h"
#include "platform/fs/temporary_file.h"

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

// Writes what `fill` produces into a temporary file in the folder, gives it
// the attributes and permission bits, then puts it in place as `name`. Where
// the host cannot name an unnamed file, all of it again in a named one. On
// any failure nothing is left.
template <typename Fill>
bool WriteBeside(int folder, const std::string& name, DWORD attributes, mode_t mode, Fill fill,
                 FileVersion* placed = nullptr) {
  for (TemporaryFile::Kind kind : {TemporaryFile::Kind::Unnamed, TemporaryFile::Kind::Named}) {
    TemporaryFile out(folder, kind);
    struct stat info;
    if (!out.isOpen() || !fill(out.descriptor()) ||
        !WriteNewFileAttributes(out.descriptor(), attributes, mode) ||
        (placed && fstat(out.descriptor(), &info) != 0)) {
      return false;
    }
    if (placed) *placed = FileVersion::Of(info);
    TemporaryFile::Placed placed = out.putInPlace(name);
    if (placed != TemporaryFile::Placed::UnnamedCannotBeNamed) {
      return placed == TemporaryFile::Placed::Yes && out.close();
    }
  }
  return false;
}

}  // namespace

Descriptor KeepRegularFile(Descriptor file) {
  if (!file.isOpen()) return file;
  struct stat info;
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      fcntl(file.get(), F_SETFL, 0) != 0) {
    file.closeNow();
    errno = EACCES;
    return Descriptor();
  }
  return file;
}

Descriptor OpenRegularFile(const std::string& hostPath) {
  return KeepRegularFile(Descriptor(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)));
}

bool WriteFileIn(int folder, const std::string& name, const std::string& bytes, DWORD attributes,
                 mode_t mode, FileVersion* placed) {
  return WriteBeside(
      folder, name, attributes, mode,
      [&](int descriptor) { return WriteAll(descriptor, bytes.data(), bytes.size()); }, placed);
}

bool CopyFileInto(int source, int folder, const std::string& name, DWORD attributes) {
  return WriteBeside(folder, name, attributes, kNewFileMode, [&](int out) {
    return ::lseek(source, 0, SEEK_SET) == 0 &&
           ReadChunks(source,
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
  Descriptor in = OpenRegularFile(hostPath);
  return in.isOpen() && ReadOpenFile(in.get(), bytes);
}

FolderLock::FolderLock(int folder, std::chrono::milliseconds patience) {
  Descriptor locked(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  auto deadline = std::chrono::steady_clock::now() + patience;
  // Tried again at growing intervals, from a millisecond to a twentieth of a second.
  for (auto pause = std::chrono::milliseconds(1); locked.isOpen();
       pause = std::min(pause * 2, std::chrono::milliseconds(50))) {
    if (::flock(locked.get(), LOCK_EX | LOCK_NB) == 0) {
      locked_ = std::move(locked);
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return;
    if (std::chrono::steady_clock::now() >= deadline) {
      timedOut_ = true;
      return;
    }
    std::this_thread::sleep_for(pause);
  }
}

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace platform::fs
