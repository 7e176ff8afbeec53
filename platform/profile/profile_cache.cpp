#include "platform/profile/profile_cache.h"

#include <sys/stat.h>

#include "platform/fs/host_files.h"

namespace platform::profile {

const base::ProfileDocument* ProfileCache::load(const std::string& hostPath,
                                                fs::FileVersion version) {
  struct stat info;
  if (!version.known) {
    if (stat(hostPath.c_str(), &info) != 0) {
      entries_.erase(hostPath);
      return nullptr;
    }
    version = fs::FileVersion::Of(info);
  }
  auto found = entries_.find(hostPath);
  if (found != entries_.end() && found->second.version.sameAs(version)) {
    return &found->second.document;
  }
  std::string text;
  if (!fs::ReadHostFile(hostPath, text)) return nullptr;
  ++parses_;
  Entry entry{version, base::ProfileDocument::parse(std::move(text))};
  return &(entries_[hostPath] = std::move(entry)).document;
}

}  // namespace platform::profile
