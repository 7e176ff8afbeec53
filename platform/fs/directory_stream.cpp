#include "platform/fs/directory_stream.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

namespace platform::fs {

// getdents64 fills records laid out as glibc's dirent on this host.
static_assert(offsetof(dirent, d_reclen) == 16 && offsetof(dirent, d_type) == 18 &&
                  offsetof(dirent, d_name) == 19,
              "dirent is not laid out as getdents64 writes its records");

DirectoryStream::DirectoryStream(const std::string& path)
    : folder_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

const dirent* DirectoryStream::next() {
  if (!folder_.isOpen()) return nullptr;
  if (at_ >= used_) {
    long read = syscall(SYS_getdents64, folder_.get(), buffer_.data(), buffer_.size());
    if (read <= 0) return nullptr;
    used_ = size_t(read);
    at_ = 0;
  }
  const dirent* entry = reinterpret_cast<const dirent*>(buffer_.data() + at_);
  at_ += entry->d_reclen;
  return entry;
}

}  // namespace platform::fs
