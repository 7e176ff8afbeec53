#include "platform/fs/folder_names.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/base/text.h"
#include "platform/fs/change_notices.h"
#include "platform/fs/directory_stream.h"

namespace platform::fs {
namespace {

constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                              IN_MOVE_SELF | IN_ONLYDIR;

using base::FoldedName;

}  // namespace

FolderNames::FolderNames() = default;

std::string FolderNames::find(const std::string& folder, const std::string& name) {
  applyNotices();
  Folder* kept = known(folder);
  Folder fresh;
  if (!kept) {
    if (!read(folder, fresh)) return "";
    kept = keep(folder, fresh);
    if (!kept) kept = &fresh;  // names that cannot be kept serve this lookup only
  }
  auto found = kept->names.find(FoldedName(name));
  return found == kept->names.end() || found->second.empty() ? "" : found->second.front();
}

// The folder's names as kept, if the path still leads to the folder that was
// read: a link on the way may have been turned elsewhere.
FolderNames::Folder* FolderNames::known(const std::string& folder) {
  auto found = folders_.find(folder);
  if (found == folders_.end()) return nullptr;
  struct stat info;
  if (::stat(folder.c_str(), &info) == 0 && info.st_dev == found->second.device &&
      info.st_ino == found->second.inode) {
    return &found->second;
  }
  forget(folder);
  return nullptr;
}

// Reads the folder, watched first so that no change after the reading is
// missed; a change that the reading already saw is applied again harmlessly.
// The watch is put on the folder opened for the reading, so that both are of
// one folder whatever happens to the path meanwhile.
bool FolderNames::read(const std::string& folder, Folder& names) {
  ++scans_;
  DirectoryStream stream(folder);
  struct stat info;
  if (!stream.isOpen() || fstat(stream.descriptor(), &info) != 0) return false;
  names.device = info.st_dev;
  names.inode = info.st_ino;
  // Notices are had from the first folder read: a run that reads none has none.
  if (!std::exchange(noticesSetUp_, true)) {
    notices_ = Descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  }
  if (notices_.isOpen() && !IsNetworkFileSystem(stream.descriptor())) {
    names.watch = watchOpened(stream.descriptor(), folder, info);
  }
  while (const dirent* entry = stream.next()) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.names[FoldedName(name)].push_back(name);
  }
  return true;
}

// A watch on the open folder, through its descriptor; without /proc, through
// the path while it still leads to that folder. -1 when there is none.
int FolderNames::watchOpened(int descriptor, const std::string& folder, const struct stat& opened) {
  std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  int watch = inotify_add_watch(notices_.get(), self.c_str(), kChanges);
  if (watch >= 0 || errno != ENOENT) return watch;
  watch = inotify_add_watch(notices_.get(), folder.c_str(), kChanges);
  struct stat now;
  if (watch < 0 || (::stat(folder.c_str(), &now) == 0 && now.st_dev == opened.st_dev &&
                    now.st_ino == opened.st_ino)) {
    return watch;
  }
  // A watch the kernel gave for a folder kept under another path stays.
  if (!folderOfWatch_.count(watch)) inotify_rm_watch(notices_.get(), watch);
  return -1;
}

// Keeps the names under their watch; not when there is none, or when the
// kernel gave the watch of a folder kept under another path (a link leads
// to it), whose notices name that path.
FolderNames::Folder* FolderNames::keep(const std::string& folder, Folder& names) {
  if (names.watch < 0 || folderOfWatch_.count(names.watch)) return nullptr;
  folderOfWatch_[names.watch] = folder;
  return &(folders_[folder] = std::move(names));
}

void FolderNames::applyNotices() {
  if (!notices_.isOpen() || folders_.empty()) return;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    ssize_t got = ::read(notices_.get(), buffer, sizeof buffer);
    if (got <= 0) return;  // EAGAIN: nothing more has changed
    for (char* at = buffer; at < buffer + got;) {
      const auto* notice = reinterpret_cast<const inotify_event*>(at);
      at += sizeof(inotify_event) + notice->len;
      if (notice->mask & IN_Q_OVERFLOW) {
        // Changes were lost: every folder is read again when next needed.
        while (!folders_.empty()) {
          std::string first = folders_.begin()->first;
          forget(first);
        }
        continue;
      }
      auto watched = folderOfWatch_.find(notice->wd);
      if (watched == folderOfWatch_.end()) continue;
      if (notice->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        forget(watched->second);
        continue;
      }
      if (notice->len == 0) continue;
      std::vector<std::string>& same = folders_[watched->second].names[FoldedName(notice->name)];
      std::string name = notice->name;
      same.erase(std::remove(same.begin(), same.end(), name), same.end());
      if (notice->mask & (IN_CREATE | IN_MOVED_TO)) same.push_back(name);
    }
  }
}

void FolderNames::forget(const std::string& folder) {
  auto found = folders_.find(folder);
  if (found == folders_.end()) return;
  if (found->second.watch >= 0) {
    inotify_rm_watch(notices_.get(), found->second.watch);
    folderOfWatch_.erase(found->second.watch);
  }
  folders_.erase(found);
}

}  // namespace platform::fs
