#include "platform/profile/profile_cache.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/fs/host_files.h"
#include "platform/fs/share_modes.h"

namespace platform::profile {
namespace {

using base::ProfileDocument;

// Parsed files that no way leads to are kept, the latest few, for a path
// that finds one of them again (a file renamed into place, say).
constexpr size_t kUnusedKept = 4;

// A profile file's watch: its changes, and every open of it, whose share
// mode may deny reading.
constexpr uint32_t kFileChanges = fs::ChangeNotices::kChanges | IN_OPEN;

std::string WayKey(const std::string& root, const std::string& path) { return root + '\n' + path; }

}  // namespace

const ProfileDocument* ProfileCache::current(const std::string& root, const std::string& path,
                                             bool& denied) {
  applyNotices();
  auto way = ways_.find(WayKey(root, path));
  if (way == ways_.end()) return nullptr;
  auto found = documents_.find(way->second.file);
  if (found == documents_.end()) return nullptr;
  if (way->second.openedSince && !fs::ShareAllows(way->second.open.get(), fs::kReadingProfile)) {
    denied = true;
    return nullptr;
  }
  return &found->second.parsed;
}

// The folders are watched before the file is opened, and the file through
// its open before it is read: no change after the reading goes unnoticed,
// and the read's own open is no notice.
const ProfileDocument* ProfileCache::load(const std::string& root, const std::string& path,
                                          const std::string& hostPath, bool& denied) {
  applyNotices();
  std::string key = WayKey(root, path);
  drop(key);
  std::vector<int> watches = watchFolders(root, hostPath);
  bool watched = !watches.empty();
  fs::Descriptor file = fs::OpenRegularFile(hostPath);
  if (!file.isOpen()) {
    unwatchUnused(watches);
    return nullptr;
  }
  int watch = watched ? notices_.watchOpen(file.get(), kFileChanges) : -1;
  watched = watch >= 0;
  if (watched) watches.push_back(watch);
  denied = !fs::ShareAllows(file.get(), fs::kReadingProfile);
  FileKey found{};
  const ProfileDocument* parsed = denied ? nullptr : document(file.get(), found);
  if (!parsed || !watched) {
    unwatchUnused(watches);
    return parsed;
  }
  ways_[key] = Way{found, watches, std::move(file)};
  follow(key, root, hostPath, watches);
  return parsed;
}

void ProfileCache::keep(const fs::FileVersion& replaced, const fs::FileVersion& written,
                        std::string text) {
  if (replaced.known) documents_.erase(FileKey{replaced.device, replaced.inode});
  if (!written.known) return;
  FileKey file{written.device, written.inode};
  documents_[file] = Document{written, ProfileDocument::parse(std::move(text)), ++uses_};
  forgetUnused();
}

// The root and each folder below it on the way to the file, watched; none
// when one cannot be.
std::vector<int> ProfileCache::watchFolders(const std::string& root, const std::string& hostPath) {
  std::vector<int> watches;
  if (!notices_.usable() || hostPath.size() <= root.size() ||
      hostPath.compare(0, root.size(), root) != 0 || hostPath[root.size()] != '/') {
    return watches;
  }
  for (size_t at = root.size(); at != std::string::npos; at = hostPath.find('/', at + 1)) {
    int watch = notices_.watch(hostPath.substr(0, at));
    if (watch < 0) {
      unwatchUnused(watches);
      return {};
    }
    watches.push_back(watch);
  }
  return watches;
}

// The parsed text of the open file, kept while the file is in that state.
const ProfileDocument* ProfileCache::document(int file, FileKey& key) {
  struct stat info;
  if (fstat(file, &info) != 0) return nullptr;
  fs::FileVersion version = fs::FileVersion::Of(info);
  key = FileKey{info.st_dev, info.st_ino};
  auto found = documents_.find(key);
  if (found != documents_.end() && found->second.version.sameAs(version)) {
    found->second.lastUse = ++uses_;
    return &found->second.parsed;
  }
  std::string text;
  if (!fs::ReadOpenFile(file, text)) return nullptr;
  ++reads_;
  Document& kept = documents_[key] =
      Document{version, ProfileDocument::parse(std::move(text)), ++uses_};
  forgetUnused();
  return &kept.parsed;
}

// Each folder's notices matter for the next step's name; the file's, all.
void ProfileCache::follow(const std::string& key, const std::string& root,
                          const std::string& hostPath, const std::vector<int>& watches) {
  size_t at = root.size();
  for (int watch : watches) {
    size_t next = at == std::string::npos ? at : hostPath.find('/', at + 1);
    std::string name =
        at == std::string::npos
            ? ""
            : hostPath.substr(at + 1, next == std::string::npos ? next : next - at - 1);
    interests_[watch].push_back(Interest{key, base::FoldedName(name)});
    at = next;
  }
}

void ProfileCache::applyNotices() {
  notices_.collect([this](int watch, uint32_t change, std::string_view name) {
    if (change & IN_Q_OVERFLOW) {
      // Notices were lost: every way is found again.
      while (!ways_.empty()) drop(ways_.begin()->first);
      return;
    }
    auto found = interests_.find(watch);
    if (found == interests_.end()) return;
    bool self = change & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT);
    std::string folded = base::FoldedName(name);
    std::vector<std::string> changed;
    for (const Interest& interest : found->second) {
      if (!self && !interest.name.empty() && interest.name != folded) continue;
      // An open changes nothing, but its share mode may deny reading from
      // now on: until the way is found again, every read asks.
      if (change != IN_OPEN) {
        changed.push_back(interest.way);
      } else if (auto way = ways_.find(interest.way); way != ways_.end()) {
        way->second.openedSince = true;
      }
    }
    for (const std::string& way : changed) drop(way);
  });
}

void ProfileCache::drop(const std::string& key) {
  auto way = ways_.find(key);
  if (way == ways_.end()) return;
  std::vector<int> watches = std::move(way->second.watches);
  ways_.erase(way);
  for (int watch : watches) {
    auto interests = interests_.find(watch);
    if (interests == interests_.end()) continue;
    std::vector<Interest>& list = interests->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&key](const Interest& interest) { return interest.way == key; }),
               list.end());
    if (list.empty()) interests_.erase(interests);
  }
  unwatchUnused(watches);
}

// Ends the watches that no way follows.
void ProfileCache::unwatchUnused(const std::vector<int>& watches) {
  for (int watch : watches) {
    if (!interests_.count(watch)) notices_.unwatch(watch);
  }
}

// Forgets the least recently used parsed files that no way leads to, but a few.
void ProfileCache::forgetUnused() {
  std::vector<std::pair<size_t, FileKey>> unused;
  for (const auto& [file, kept] : documents_) {
    bool used = std::any_of(ways_.begin(), ways_.end(),
                            [&file = file](const auto& way) { return way.second.file == file; });
    if (!used) unused.emplace_back(kept.lastUse, file);
  }
  if (unused.size() <= kUnusedKept) return;
  std::sort(unused.begin(), unused.end());
  for (size_t i = 0; i + kUnusedKept < unused.size(); ++i) documents_.erase(unused[i].second);
}

}  // namespace platform::profile
