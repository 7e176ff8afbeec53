// KERNEL32's profile-string functions over the virtual drives. A bare file
// name means the file in the Windows directory.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>

#include "platform/base/code_page.h"
#include "platform/base/runtime.h"
#include "platform/fs/descriptor.h"
#include "platform/fs/file_attributes.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_files.h"
#include "platform/fs/share_modes.h"
#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_edit.h"
#include "platform/profile/profile_read.h"

using platform::SetLastErrorCode;
using platform::base::ProfileDocument;
using platform::fs::Files;
using platform::fs::Resolved;

namespace {

// How long a write waits for another process's lock on the folder: longer
// than any write of the layer's holds it, short enough that a stopped or hung
// process cannot keep the program waiting as if it hung itself.
constexpr std::chrono::seconds kLockPatience(3);

std::string ProfilePath(const char* fileName) {
  std::string name = fileName ? fileName : "win.ini";
  if (name.find_first_of("\\/:") != std::string::npos) return name;
  return Files().machine().windowsDir + "\\" + name;
}

void TranscribeWrite(const char* section, const char* key, const char* value, BOOL written) {
  const char* outcome = written ? "ok" : "failed";
  if (!key) {
    platform::TranscribeEvent("profile-delete", {section}, outcome);
  } else if (!value) {
    platform::TranscribeEvent("profile-delete", {section, key}, outcome);
  } else {
    platform::TranscribeEvent("profile-write", {section, key, value}, outcome);
  }
}

// Why nothing can be written there at all, or ERROR_SUCCESS. A READONLY file
// is refused once it is read.
DWORD WriteRefusal(const Resolved& resolved) {
  if (!resolved.parentExists) return ERROR_PATH_NOT_FOUND;
  if (resolved.isDirectory || Files().isWriteProtected(resolved)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

BOOL Fail(DWORD error) {
  SetLastErrorCode(error);
  return FALSE;
}

// The file as another process may just have left it: its text, and the
// attributes and permission bits its replacement keeps.
struct Current {
  std::string text;
  bool exists = false;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  mode_t mode = platform::fs::kNewFileMode;
  platform::fs::FileVersion version;
};

// The file `name` of the open folder, or, when that name is a link, the
// resolved file opened by a walk that cannot leave the drive.
platform::fs::Descriptor OpenInFolder(int folder, const std::string& name,
                                      const Resolved& resolved) {
  platform::fs::Descriptor file(
      openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (!file.isOpen() && errno == ELOOP) return Files().openFile(resolved);
  return platform::fs::KeepRegularFile(std::move(file));
}

// ERROR_SUCCESS with the file read, or why it cannot be replaced: it is there
// but cannot be read, is READONLY, or is held by an open whose share mode
// denies the replacement.
DWORD ReadNow(int folder, const std::string& name, const Resolved& resolved, Current& current) {
  platform::fs::Descriptor file = OpenInFolder(folder, name, resolved);
  current.exists = file.isOpen() || errno != ENOENT;
  if (!file.isOpen()) return current.exists ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
  struct stat info;
  if (fstat(file.get(), &info) != 0 ||
      !platform::fs::ReadOpenAttributes(file.get(), current.attributes) ||
      (current.attributes & FILE_ATTRIBUTE_READONLY)) {
    return ERROR_ACCESS_DENIED;
  }
  if (!platform::fs::ShareAllows(file.get(), platform::fs::kReplacing)) {
    return ERROR_SHARING_VIOLATION;
  }
  current.mode = info.st_mode & 07777;
  current.version = platform::fs::FileVersion::Of(info);
  return platform::fs::ReadOpenFile(file.get(), current.text) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The text with the change made.
std::string Changed(const std::string& before, const char* section, const char* key,
                    const char* value) {
  using namespace platform::profile;
  return !key     ? DeleteSection(before, section)
         : !value ? DeleteKey(before, section, key)
                  : WriteKey(before, section, key, value);
}

// The file is read and replaced through its folder, opened beneath the drive
// and locked: from the read to the replacement no other process writes in
// the folder, so that no change of theirs is lost. A process that holds the
// lock longer than kLockPatience makes the write fail, as Windows fails an
// open that another process's share mode denies.
BOOL Write(const char* section, const char* key, const char* value, const char* fileName) {
  Resolved resolved;
  DWORD error;
  if (!Files().resolve(ProfilePath(fileName), resolved, error)) return Fail(error);
  if ((error = WriteRefusal(resolved)) != ERROR_SUCCESS) return Fail(error);
  std::string name;
  platform::fs::Descriptor folder(Files().openParent(resolved, name));
  if (!folder.isOpen()) return Fail(ERROR_PATH_NOT_FOUND);
  platform::fs::FolderLock lock(folder.get(), kLockPatience);
  if (!lock.held()) return Fail(lock.timedOut() ? ERROR_SHARING_VIOLATION : ERROR_ACCESS_DENIED);
  Current current;
  if ((error = ReadNow(folder.get(), name, resolved, current)) != ERROR_SUCCESS) {
    return Fail(error);
  }
  std::string after = Changed(current.text, section, key, value);
  if (after == current.text && (current.exists || !value)) return TRUE;
  if (Files().isFull(resolved)) return Fail(ERROR_DISK_FULL);
  platform::fs::FileVersion written;
  if (!platform::fs::WriteFileIn(folder.get(), name, after, current.attributes, current.mode,
                                 &written)) {
    return Fail(ERROR_ACCESS_DENIED);
  }
  // The next read of the file takes the text from here, not from the disk.
  if (platform::profile::ProfileCache* cache = platform::TheRuntime().profiles) {
    cache->keep(current.version, written, std::move(after));
  }
  return TRUE;
}

// The parsed file, or null when the file cannot be read, parsed into `uncached`.
const ProfileDocument* ReadUncached(const Resolved& resolved, ProfileDocument& uncached) {
  std::string text;
  if (!platform::fs::ReadHostFile(resolved.host, text)) return nullptr;
  uncached = ProfileDocument::parse(std::move(text));
  return &uncached;
}

// The parsed file, or null with the error: a file that is not there, or one
// held by an open that does not share reading. With a cache, a path whose way
// has not changed since its last read is not resolved at all; without one,
// every read parses the file into `uncached`.
const ProfileDocument* Load(const char* fileName, ProfileDocument& uncached, DWORD& error) {
  std::string path = ProfilePath(fileName);
  platform::profile::ProfileCache* cache = platform::TheRuntime().profiles;
  platform::fs::VirtualPath full;
  const platform::fs::DriveRoot* root =
      Files().fullPath(path, full, error) ? Files().driveRoot(full.drive) : nullptr;
  bool denied = false;
  const ProfileDocument* document = nullptr;
  if (cache && root) document = cache->current(root->path(), full.text(), denied);
  Resolved resolved;
  if (!document && !denied) {
    if (!Files().resolve(path, resolved, error) || !resolved.exists || resolved.isDirectory) {
      error = ERROR_FILE_NOT_FOUND;
      return nullptr;
    }
    if (cache && root) {
      document = cache->load(root->path(), full.text(), resolved.host, denied);
    } else if (!(denied = !Files().shareAllows(resolved, platform::fs::kReadingProfile))) {
      document = ReadUncached(resolved, uncached);
    }
  }
  error = document ? ERROR_SUCCESS : denied ? ERROR_SHARING_VIOLATION : ERROR_FILE_NOT_FOUND;
  return document;
}

}  // namespace

DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                      DWORD size, LPCSTR fileName) {
  ProfileDocument uncached;
  DWORD error = ERROR_SUCCESS;
  const ProfileDocument* document = Load(fileName, uncached, error);
  SetLastErrorCode(error);
  return platform::profile::ReadProfileString(document, section, key, defaultValue, buffer, size);
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  // With no section at all Win32 only flushes its cache: there is nothing to flush.
  if (!section) return key == nullptr && value == nullptr;
  BOOL written = Write(section, key, value, fileName);
  TranscribeWrite(section, key, value, written);
  return written;
}
