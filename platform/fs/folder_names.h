// The names in host folders, for finding an entry without regard to case: a
// folder is read once, then kept current by the kernel's notice (inotify) of
// every change to it, by this process or any other, so that a name looked up
// again costs no reading of the folder. Where notice cannot be had (no
// inotify, its limit of watches reached, or a network file system, which
// does not tell of other machines' changes), each lookup reads the folder.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fs/descriptor.h"

namespace platform::fs {

class FolderNames {
 public:
  FolderNames();

  // The entry of `folder` whose name equals `name` without regard to case,
  // the first the folder lists when there are several; "" when none.
  std::string find(const std::string& folder, const std::string& name);
  // How many times a folder had to be read.
  size_t scans() const { return scans_; }

 private:
  struct Folder {
    int watch = -1;
    dev_t device = 0;
    ino_t inode = 0;
    // Names by their folded form, each list in the order the folder gave them
    // and names added since at its end.
    std::unordered_map<std::string, std::vector<std::string>> names;
  };

  Folder* known(const std::string& folder);
  bool read(const std::string& folder, Folder& names);
  int watchOpened(int descriptor, const std::string& folder, const struct stat& opened);
  Folder* keep(const std::string& folder, Folder& names);
  void applyNotices();
  void forget(const std::string& folder);

  Descriptor notices_;         // the inotify instance, once a folder is read
  bool noticesSetUp_ = false;  // the instance was asked for: none may be had
  std::unordered_map<std::string, Folder> folders_;
  std::unordered_map<int, std::string> folderOfWatch_;
  size_t scans_ = 0;
};

}  // namespace platform::fs
