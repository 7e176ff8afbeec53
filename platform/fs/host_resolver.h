// Finds the host entries behind a virtual path's components: each component
// matches the host entry of the same name without regard to case, an
// exact-case entry winning. When the exact-case host path exists, no
// directory is scanned.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/fs/descriptor.h"
#include "platform/fs/folder_names.h"

namespace platform::fs {

// What tells one state of a host file from another: the file itself, its
// size and its modification time. Unknown until taken from a stat.
struct FileVersion {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified = {};

  static FileVersion Of(const struct stat& info) {
    return FileVersion{true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  }
  bool sameAs(const FileVersion& other) const {
    return known && other.known && device == other.device && inode == other.inode &&
           size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

struct HostEntry {
  std::string path;           // found components with their host names, the rest as given
  bool exists = false;        // every component was found
  bool isDirectory = false;   // the entry exists and is a directory
  bool parentExists = false;  // every component but the last was found, as directories
  bool isSpecial = false;     // it exists, but is neither a regular file nor a directory
  FileVersion version;        // the entry's, as found while resolving it
};

// A drive's root on the host: its real path, held open so that paths below it
// are looked up with one system call that cannot leave it.
class DriveRoot {
 public:
  explicit DriveRoot(const std::string& hostPath);
  bool isOpen() const { return descriptor_.isOpen(); }
  const std::string& path() const { return path_; }
  // The host path of a path relative to the root ("" for the root itself).
  std::string below(const std::string& relative) const {
    return relative.empty() ? path_ : path_ + "/" + relative;
  }
  int descriptor() const { return descriptor_.get(); }

 private:
  std::string path_;
  Descriptor descriptor_;
};

// Symbolic links are followed only while they stay on the drive; one that
// leads off it counts as missing. A name not there as spelt is looked for
// without regard to case among the folder's names.
HostEntry ResolveComponents(const DriveRoot& root, const std::vector<std::string>& components,
                            FolderNames& names);

// The components joined by '/', as a path relative to a drive's root.
std::string JoinedComponents(const std::vector<std::string>& components);

// The entry at `relative` below the root (as spelt, "" for the root), opened
// with `flags` by a path walk that cannot leave the drive: links are followed
// only while they stay on it. Not open, with errno, when there is no such
// entry.
Descriptor OpenBeneath(const DriveRoot& root, const std::string& relative, int flags);
// The directory there, for reading, or only as a place (O_PATH).
Descriptor OpenDirectoryBeneath(const DriveRoot& root, const std::string& relative,
                                bool forReading = true);
// A host path found on the drive (one that begins with its root's path), as
// the path below the root: "" for the root itself.
std::string RelativeToRoot(const DriveRoot& root, const std::string& hostPath);

// The host path with every link followed; for one that does not exist, its
// folder's real path and its own name.
std::string RealPathOf(const std::string& hostPath);

// Whether the host path lies on the drive whose real root is `root`.
bool StaysOnDrive(const std::string& root, const std::string& hostPath);

}  // namespace platform::fs
