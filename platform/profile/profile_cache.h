// Parsed profile files kept while the file is unchanged: the same size,
// modification time and file, so that every read still sees what the file
// holds now while a file read many times is parsed once.
#pragma once

#include <map>
#include <string>

#include "platform/base/profile_document.h"
#include "platform/fs/host_resolver.h"

namespace platform::profile {

class ProfileCache {
 public:
  // The parsed file, or null when it cannot be read. `version` is the file's
  // state as just found; unknown, the file is examined here.
  const base::ProfileDocument* load(const std::string& hostPath, fs::FileVersion version = {});
  void forget(const std::string& hostPath) { entries_.erase(hostPath); }
  // How many times a file was read and parsed, for tests of the cost.
  size_t parses() const { return parses_; }

 private:
  struct Entry {
    fs::FileVersion version;
    base::ProfileDocument document;
  };

  std::map<std::string, Entry> entries_;
  size_t parses_ = 0;
};

}  // namespace platform::profile
