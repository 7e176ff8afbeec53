#include "tests/e2e/host_modes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace e2e {
namespace fs = std::filesystem;
namespace {

const fs::perms kWriteBits =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// A hard-linked file is replaced by a copy with the same permissions.
void Unshare(const fs::path& file) {
  if (!fs::is_regular_file(fs::symlink_status(file)) || fs::hard_link_count(file) < 2) return;
  fs::path copy = file;
  copy += ".unshared";
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::status(file).permissions());
  struct stat info;
  if (lstat(file.c_str(), &info) == 0) {
    // The copy keeps the owner; only root can give it, and only root needs to.
    if (lchown(copy.c_str(), info.st_uid, info.st_gid) != 0 && geteuid() == 0) {
      throw fs::filesystem_error("cannot keep the owner", copy, std::error_code());
    }
  }
  fs::rename(copy, file);
}

void RemoveWriteBits(const fs::path& entry) {
  fs::file_status status = fs::symlink_status(entry);
  if (fs::is_symlink(status)) return;
  Unshare(entry);
  fs::permissions(entry, kWriteBits, fs::perm_options::remove);
}

}  // namespace

void MakeReadOnly(const fs::path& top) {
  // The folders lose their bits last: until then new copies can be made in them.
  std::vector<fs::path> folders;
  if (fs::is_directory(fs::symlink_status(top))) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
      if (entry.is_symlink()) continue;
      if (entry.is_directory()) {
        folders.push_back(entry.path());
      } else {
        RemoveWriteBits(entry.path());
      }
    }
  }
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    RemoveWriteBits(*folder);
  }
  RemoveWriteBits(top);
}

void Deny(const fs::path& entry) {
  if (fs::is_symlink(fs::symlink_status(entry))) return;
  Unshare(entry);
  fs::permissions(entry, fs::perms::none);
}

void RemoveTree(const fs::path& top) {
  if (!fs::is_directory(fs::symlink_status(top))) {
    fs::remove(top);
    return;
  }
  const fs::perms kOwnerAll = fs::perms::owner_all;
  fs::permissions(top, kOwnerAll, fs::perm_options::add);
  for (auto entry = fs::recursive_directory_iterator(top);
       entry != fs::recursive_directory_iterator(); ++entry) {
    // A folder is opened to be listed only after this, so denied ones open too.
    if (!entry->is_symlink() && entry->is_directory()) {
      fs::permissions(entry->path(), kOwnerAll, fs::perm_options::add);
    }
  }
  fs::remove_all(top);
}

}  // namespace e2e
