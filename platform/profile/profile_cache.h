// Parsed profile files kept while they are unchanged, so that a file read
// many times is read and parsed once while every read still sees what the
// file holds now. The way from a path to its file is kept too, with the open
// the file was read through, and watched (inotify): a read of a path whose
// file and folders have had no notice of a change since its last read costs
// no system call at all. Share modes hold all the same: an open of the file
// is itself a notice, and from the first one on, every read asks the kept
// open whether another open's share mode denies reading, at one system call
// a read. Where changes cannot be watched, each read resolves its path and
// finds the parsed file by its state (the file itself, its size and its
// modification time).
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/profile_document.h"
#include "platform/fs/change_notices.h"
#include "platform/fs/descriptor.h"
#include "platform/fs/host_resolver.h"

namespace platform::profile {

class ProfileCache {
 public:
  // The parsed file that the full path `path` on the drive whose root is
  // `root` led to at its last read, while no notice has come since of a
  // change to that file or on its way; else null. With `denied` set, null
  // because an open of the file denies reading. No system call unless the
  // file was opened since the way was found.
  const base::ProfileDocument* current(const std::string& root, const std::string& path,
                                       bool& denied);
  // The file that `path` was just resolved to: the parsed file kept for it in
  // its present state, else the file read and parsed; its way from the root
  // is watched from now on. Null when it cannot be read, or, with `denied`
  // set, when an open of it denies reading.
  const base::ProfileDocument* load(const std::string& root, const std::string& path,
                                    const std::string& hostPath, bool& denied);
  // `text` was just put in place as the file `written`, replacing the file
  // `replaced` (unknown when there was none): it is kept parsed, so that no
  // read of the new file, by this name or by the one it is renamed to, reads
  // it back.
  void keep(const fs::FileVersion& replaced, const fs::FileVersion& written, std::string text);
  // How many times a file was read from the disk, for tests of the cost.
  size_t reads() const { return reads_; }

 private:
  using FileKey = std::pair<dev_t, ino_t>;
  struct Document {
    fs::FileVersion version;
    base::ProfileDocument parsed;
    size_t lastUse = 0;
  };
  // A path's way to its file: the watches on the folders that lead to it and
  // on the file, the open it was read through, and whether the file has been
  // opened since (each read then asks the open about share modes).
  struct Way {
    FileKey file;
    std::vector<int> watches;
    fs::Descriptor open;
    bool openedSince = false;
  };
  // A notice on a watch that matters to a way: any notice on its file, one
  // naming the next step of the way on a folder (folded, "" for the file).
  struct Interest {
    std::string way;
    std::string name;
  };

  const base::ProfileDocument* document(int file, FileKey& key);
  std::vector<int> watchFolders(const std::string& root, const std::string& hostPath);
  void follow(const std::string& key, const std::string& root, const std::string& hostPath,
              const std::vector<int>& watches);
  void applyNotices();
  void drop(const std::string& key);
  void unwatchUnused(const std::vector<int>& watches);
  void forgetUnused();

  fs::ChangeNotices notices_;
  std::map<FileKey, Document> documents_;
  std::unordered_map<std::string, Way> ways_;
  std::unordered_map<int, std::vector<Interest>> interests_;
  size_t uses_ = 0;  // the count of documents found or made
  size_t reads_ = 0;
};

}  // namespace platform::profile
