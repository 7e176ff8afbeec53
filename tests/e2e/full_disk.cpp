#include "tests/e2e/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace e2e {
namespace fs = std::filesystem;
namespace {

std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes until the file system has no byte left.
bool Fill(const fs::path& file) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::vector<char> block(4096, 0);
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  bool full = errno == ENOSPC;
  // A last partial block, so that not even one byte fits.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
  return full;
}

}  // namespace

FullDisk::FullDisk(const fs::path& folder, const fs::path& scratch, int uid)
    : folder_(folder), disk_(scratch) {
  std::error_code ignored;
  fs::create_directories(disk_, ignored);
  if (::mount("tmpfs", disk_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
    error_ = Failed("cannot mount a small file system on " + disk_.string() +
                    " for a full disk (it needs root)");
    return;
  }
  diskMounted_ = true;
  fs::path upper = disk_ / "upper", work = disk_ / "work";
  fs::create_directory(upper, ignored);
  fs::create_directory(work, ignored);
  if (::chown(upper.c_str(), uid_t(uid), gid_t(uid)) != 0 || !Fill(disk_ / "filler")) {
    error_ = Failed("cannot fill the small file system on " + disk_.string());
    return;
  }
  std::string options =
      "lowerdir=" + folder_.string() + ",upperdir=" + upper.string() + ",workdir=" + work.string();
  if (::mount("overlay", folder_.c_str(), "overlay", 0, options.c_str()) != 0) {
    error_ = Failed("cannot lay a full disk over " + folder_.string());
    return;
  }
  folderMounted_ = true;
}

FullDisk::~FullDisk() {
  // Detached, so that a process still holding a file there keeps no mount.
  if (folderMounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  if (diskMounted_) ::umount2(disk_.c_str(), MNT_DETACH);
  std::error_code ignored;
  fs::remove(disk_, ignored);
}

}  // namespace e2e
