#include "platform/fs/host_resolver.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/fs/directory_stream.h"

namespace platform::fs {
namespace {

// A FIFO, a device or a socket: none is a file of a drive.
bool IsSpecial(const struct stat& info) { return !S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode); }

// Follows the entry, which `info` describes, if it is a link that stays on the
// drive; false otherwise.
bool Follow(const std::string& root, const std::string& path, struct stat& info) {
  return !S_ISLNK(info.st_mode) || (StaysOnDrive(root, path) && stat(path.c_str(), &info) == 0);
}

// The entry of `directory` named `name` without regard to case, the
// exact-case one first, examined into `info`; empty when there is none.
std::string FindEntry(const std::string& root, const std::string& directory,
                      const std::string& name, FolderNames& names, struct stat& info) {
  if (lstat((directory + "/" + name).c_str(), &info) == 0) {
    return Follow(root, directory + "/" + name, info) ? name : "";
  }
  std::string found = names.find(directory, name);
  if (found.empty() || lstat((directory + "/" + found).c_str(), &info) != 0 ||
      !Follow(root, directory + "/" + found, info)) {
    return "";
  }
  return found;
}

}  // namespace

std::string RealPathOf(const std::string& hostPath) {
  char real[PATH_MAX];
  if (realpath(hostPath.c_str(), real)) return real;
  size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos || slash == 0) return hostPath;
  return RealPathOf(hostPath.substr(0, slash)) + hostPath.substr(slash);
}

bool StaysOnDrive(const std::string& root, const std::string& hostPath) {
  char real[PATH_MAX];
  if (!realpath(hostPath.c_str(), real)) return false;
  std::string resolved = real;
  return resolved.compare(0, root.size(), root) == 0 &&
         (resolved.size() == root.size() || resolved[root.size()] == '/' || root == "/");
}

DriveRoot::DriveRoot(const std::string& hostPath) {
  char real[PATH_MAX];
  if (!realpath(hostPath.c_str(), real)) return;
  path_ = real;
  descriptor_ = Descriptor(::open(real, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

namespace {

enum class Lookup { Found, Missing, Unsupported };

// The path below the root in one system call that refuses to leave it.
Lookup LookUpBeneath(const DriveRoot& root, const std::string& relative, struct stat& info) {
  struct open_how how = {};
  how.flags = O_PATH | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  Descriptor entry(
      int(syscall(SYS_openat2, root.descriptor(), relative.c_str(), &how, sizeof how)));
  if (!entry.isOpen()) return errno == ENOSYS ? Lookup::Unsupported : Lookup::Missing;
  return fstat(entry.get(), &info) == 0 ? Lookup::Found : Lookup::Missing;
}

// The same without openat2: the path must stay on the drive once resolved.
Lookup LookUpChecked(const DriveRoot& root, const std::string& exact, struct stat& info) {
  if (lstat(exact.c_str(), &info) != 0 || !StaysOnDrive(root.path(), exact) ||
      stat(exact.c_str(), &info) != 0) {
    return Lookup::Missing;
  }
  return Lookup::Found;
}

}  // namespace

std::string JoinedComponents(const std::vector<std::string>& components) {
  std::string relative;
  for (const std::string& component : components) {
    relative += (relative.empty() ? "" : "/") + component;
  }
  return relative;
}

namespace {

Descriptor OpenAt2(const DriveRoot& root, const std::string& relative, int flags,
                   uint64_t resolve) {
  struct open_how how = {};
  how.flags = unsigned(flags | O_CLOEXEC);
  how.resolve = resolve | RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const char* path = relative.empty() ? "." : relative.c_str();
  return Descriptor(int(syscall(SYS_openat2, root.descriptor(), path, &how, sizeof how)));
}

}  // namespace

Descriptor OpenBeneath(const DriveRoot& root, const std::string& relative, int flags) {
  Descriptor entry = OpenAt2(root, relative, flags, 0);
  if (entry.isOpen() || (errno != ENOSYS && errno != EXDEV)) return entry;
  if (errno == EXDEV) {
    // A link written as an absolute path, which the walk refuses wherever
    // it leads: the path with every link followed, when that lies on the
    // drive, walked again with no link allowed on the way.
    std::string real = RealPathOf(root.below(relative));
    if (!StaysOnDrive(root.path(), real)) return Descriptor();
    return OpenAt2(root, RelativeToRoot(root, real), flags, RESOLVE_NO_SYMLINKS);
  }
  // Without openat2 (before Linux 5.6) the path is checked, then opened.
  std::string exact = root.below(relative);
  if (!StaysOnDrive(root.path(), exact)) {
    errno = ENOENT;
    return Descriptor();
  }
  return Descriptor(::open(exact.c_str(), flags | O_CLOEXEC));
}

Descriptor OpenDirectoryBeneath(const DriveRoot& root, const std::string& relative,
                                bool forReading) {
  return OpenBeneath(root, relative, (forReading ? O_RDONLY : O_PATH) | O_DIRECTORY);
}

std::string RelativeToRoot(const DriveRoot& root, const std::string& hostPath) {
  size_t at = std::min(hostPath.size(), root.path().size());
  while (at < hostPath.size() && hostPath[at] == '/') ++at;
  return hostPath.substr(at);
}

namespace {

HostEntry Found(const std::string& path, const struct stat& info) {
  return HostEntry{path, true, S_ISDIR(info.st_mode), true, IsSpecial(info), FileVersion::Of(info)};
}

}  // namespace

HostEntry ResolveComponents(const DriveRoot& root, const std::vector<std::string>& components,
                            FolderNames& names) {
  HostEntry entry;
  std::string relative = JoinedComponents(components);
  std::string exact = root.below(relative);
  // The fast path: the path exists as the program spelt it (the root always does).
  if (relative.empty()) return HostEntry{exact, true, true, true, false, {}};
  struct stat info;
  Lookup lookup = LookUpBeneath(root, relative, info);
  if (lookup == Lookup::Unsupported) lookup = LookUpChecked(root, exact, info);
  if (lookup == Lookup::Found) return Found(exact, info);
  entry.path = root.path();
  entry.parentExists = true;
  bool isDirectory = true;
  for (size_t i = 0; i < components.size(); ++i) {
    std::string found =
        isDirectory ? FindEntry(root.path(), entry.path, components[i], names, info) : "";
    bool last = i + 1 == components.size();
    if (found.empty()) {
      for (size_t j = i; j < components.size(); ++j) entry.path += "/" + components[j];
      entry.parentExists = last && isDirectory;
      return entry;
    }
    isDirectory = S_ISDIR(info.st_mode);
    entry.path += "/" + found;
    if (!last && !isDirectory) {
      entry.parentExists = false;
      for (size_t j = i + 1; j < components.size(); ++j) entry.path += "/" + components[j];
      return entry;
    }
  }
  return Found(entry.path, info);
}

}  // namespace platform::fs
