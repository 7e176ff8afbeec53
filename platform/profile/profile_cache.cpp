#include "platform/profile/profile_cache.h"

#include <sys/stat.h>

#include "platform/fs/host_files.h"

namespace platform::profile {

ProfileCache::Entry* ProfileCache::parse(const std::string& hostPath) {
  fs::Descriptor file(fs::OpenRegularFile(hostPath));
  struct stat info;
  std::string text;
  if (!file.isOpen() || fstat(file.get(), &info) != 0 || !fs::ReadOpenFile(file.get(), text)) {
    entries_.erase(hostPath);
    return nullptr;
  }
  ++parses_;
  Entry entry{fs::FileVersion::Of(info), base::ProfileDocument::parse(std::move(text)),
              std::move(file)};
  return &(entries_[hostPath] = std::move(entry));
}

const base::ProfileDocument* ProfileCache::load(const std::string& hostPath,
                                                fs::FileVersion version, fs::ShareMode mode,
                                                bool* denied) {
  struct stat info;
  if (!version.known) {
    if (stat(hostPath.c_str(), &info) != 0) {
      entries_.erase(hostPath);
      return nullptr;
    }
    version = fs::FileVersion::Of(info);
  }
  auto found = entries_.find(hostPath);
  Entry* entry = found != entries_.end() && found->second.version.sameAs(version) ? &found->second
                                                                                  : parse(hostPath);
  if (!entry) return nullptr;
  if (!fs::ShareAllows(entry->file.get(), mode)) {
    if (denied) *denied = true;
    return nullptr;
  }
  return &entry->document;
}

}  // namespace platform::profile
