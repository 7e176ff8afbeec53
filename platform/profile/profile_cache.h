// Parsed profile files kept while the file is unchanged: the same size,
// modification time and file, so that every read still sees what the file
// holds now while a file read many times is parsed once. Each is kept with
// the open it was read through, on which every read asks whether another
// open's share mode denies reading, at one system call a read.
#pragma once

#include <map>
#include <string>

#include "platform/base/profile_document.h"
#include "platform/fs/descriptor.h"
#include "platform/fs/host_resolver.h"
#include "platform/fs/share_modes.h"

namespace platform::profile {

class ProfileCache {
 public:
  // The parsed file, or null when it cannot be read, or, with `denied` set,
  // when an open of it does not share what `mode` does. `version` is the
  // file's state as just found; unknown, the file is examined here.
  const base::ProfileDocument* load(const std::string& hostPath, fs::FileVersion version = {},
                                    fs::ShareMode mode = fs::kReadingProfile,
                                    bool* denied = nullptr);
  void forget(const std::string& hostPath) { entries_.erase(hostPath); }
  // How many times a file was read and parsed, for tests of the cost.
  size_t parses() const { return parses_; }

 private:
  struct Entry {
    fs::FileVersion version;
    base::ProfileDocument document;
    fs::Descriptor file;
  };
  // The file read and parsed now, or null.
  Entry* parse(const std::string& hostPath);

  std::map<std::string, Entry> entries_;
  size_t parses_ = 0;
};

}  // namespace platform::profile
