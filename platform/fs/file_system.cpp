#include "platform/fs/file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/base/runtime.h"
#include "platform/base/text.h"
#include "platform/fs/descriptor.h"
#include "platform/fs/file_attributes.h"
#include "platform/fs/host_files.h"
#include "platform/fs/host_resolver.h"

namespace platform::fs {

// An open host file descriptor, closed with its owner.
class FileSystem::OpenFile : public Descriptor {
 public:
  explicit OpenFile(Descriptor file) : Descriptor(std::move(file)) {}
};

FileSystem& Files() { return Required(TheRuntime().files, "file system"); }

void SetFiles(FileSystem* files) { TheRuntime().files = files; }

FileSystem::FileSystem(Machine& machine)
    : machine_(machine),
      currentDirectory_(machine.cwd.empty() ? "C:\\" : machine.cwd),
      denied_(folders(machine.deny)),
      readOnly_(folders(machine.readonly)),
      full_(folders(machine.full)) {}

FileSystem::~FileSystem() = default;

std::vector<VirtualPath> FileSystem::folders(const std::vector<std::string>& list) const {
  std::vector<VirtualPath> result;
  for (const std::string& text : list) {
    VirtualPath path;
    DWORD error;
    if (MakeFullPath(text, "C:\\", path, error, machine_.codePage)) result.push_back(path);
  }
  return result;
}

namespace {

bool WithinHost(const std::string& hostPath, const std::string& folder) {
  return hostPath == folder || hostPath.rfind(folder + "/", 0) == 0;
}

}  // namespace

bool FileSystem::inAny(const Resolved& resolved, const std::vector<VirtualPath>& folders) const {
  std::string real;
  for (const VirtualPath& folder : folders) {
    if (resolved.path.within(folder)) return true;
    // A link elsewhere on the drive may lead into the folder.
    const DriveRoot* root = driveRoot(folder.drive);
    HostEntry entry =
        root ? ResolveComponents(*root, folder.components, folderNames_) : HostEntry{};
    if (!entry.exists) continue;
    if (real.empty()) real = RealPathOf(resolved.host);
    if (WithinHost(real, RealPathOf(entry.path))) return true;
  }
  return false;
}

bool FileSystem::isOnCdRom(const VirtualPath& path) const {
  const Drive* drive = machine_.findDrive(path.drive);
  return drive && drive->type == DriveType::CdRom;
}

bool FileSystem::isWriteProtected(const Resolved& resolved) const {
  return isOnCdRom(resolved.path) || inAny(resolved, readOnly_);
}

bool FileSystem::isFull(const Resolved& resolved) const { return inAny(resolved, full_); }

DWORD FileSystem::attributes(const Resolved& resolved) const {
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (!ReadHostAttributes(resolved.host, attributes)) return FILE_ATTRIBUTE_NORMAL;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && isOnCdRom(resolved.path)) {
    attributes = (attributes & ~DWORD(FILE_ATTRIBUTE_NORMAL)) | FILE_ATTRIBUTE_READONLY;
  }
  return attributes;
}

bool FileSystem::fullPath(const std::string& path, VirtualPath& full, DWORD& error) const {
  return MakeFullPath(path, currentDirectory_, full, error, machine_.codePage);
}

const DriveRoot* FileSystem::locate(const std::string& text, Resolved& resolved,
                                    DWORD& error) const {
  if (!fullPath(text, resolved.path, error)) return nullptr;
  const Drive* drive = machine_.findDrive(resolved.path.drive);
  if (!drive || drive->type == DriveType::None) {
    error = ERROR_PATH_NOT_FOUND;
    return nullptr;
  }
  const DriveRoot* root = driveRoot(resolved.path.drive);
  if (!root) error = ERROR_NOT_READY;
  return root;
}

bool FileSystem::openFolder(const std::string& text, Resolved& resolved, Descriptor& folder,
                            DWORD& error, bool forReading) const {
  folder = Descriptor();
  const DriveRoot* root = locate(text, resolved, error);
  if (!root) return false;
  // The fast path: the folder is there as the program spelt it.
  std::string relative = JoinedComponents(resolved.path.components);
  Descriptor opened = OpenDirectoryBeneath(*root, relative, forReading);
  if (!opened.isOpen()) {
    if (!resolve(text, resolved, error)) return false;
    if (resolved.exists && resolved.isDirectory) {
      std::string found =
          resolved.host.substr(std::min(resolved.host.size(), root->path().size() + 1));
      folder = OpenDirectoryBeneath(*root, found, forReading);
    }
    return true;
  }
  resolved.host = root->below(relative);
  resolved.exists = resolved.isDirectory = resolved.parentExists = true;
  resolved.version = {};
  if (inAny(resolved, denied_)) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  folder = std::move(opened);
  error = ERROR_SUCCESS;
  return true;
}

bool FileSystem::resolveExisting(const char* path, Resolved& resolved, DWORD& error) const {
  if (!path) {
    error = ERROR_INVALID_PARAMETER;
    return false;
  }
  if (!resolve(path, resolved, error)) return false;
  if (!resolved.exists) {
    error = resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    return false;
  }
  return true;
}

bool FileSystem::resolve(const std::string& text, Resolved& resolved, DWORD& error) const {
  const DriveRoot* root = locate(text, resolved, error);
  if (!root) return false;
  HostEntry entry = ResolveComponents(*root, resolved.path.components, folderNames_);
  // Windows has no such files: whatever the entry is, it can be neither read
  // nor written, and is never opened.
  if (entry.isSpecial) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  resolved.host = entry.path;
  resolved.exists = entry.exists;
  resolved.isDirectory = entry.isDirectory;
  resolved.parentExists = entry.parentExists;
  resolved.version = entry.version;
  if (inAny(resolved, denied_)) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  error = ERROR_SUCCESS;
  return true;
}

const DriveRoot* FileSystem::driveRoot(char letter) const {
  const Drive* drive = machine_.findDrive(letter);
  if (!drive || drive->type == DriveType::None || drive->hostPath.empty()) return nullptr;
  size_t index = size_t(base::FoldCase(letter) - 'a');
  if (!roots_[index] || rootSources_[index] != drive->hostPath) {
    roots_[index] = std::make_unique<DriveRoot>(drive->hostPath);
    rootSources_[index] = drive->hostPath;
  }
  return roots_[index]->isOpen() ? roots_[index].get() : nullptr;
}

Descriptor FileSystem::openParent(const Resolved& resolved, std::string& name) const {
  const DriveRoot* root = driveRoot(resolved.path.drive);
  std::string relative = root ? RelativeToRoot(*root, resolved.host) : "";
  if (!root || relative.empty()) {
    errno = ENOENT;
    return Descriptor();
  }
  size_t slash = relative.rfind('/');
  name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  return OpenDirectoryBeneath(*root, slash == std::string::npos ? "" : relative.substr(0, slash),
                              false);
}

Descriptor FileSystem::openEntry(const Resolved& resolved, int flags) const {
  const DriveRoot* root = driveRoot(resolved.path.drive);
  if (!root) {
    errno = ENOENT;
    return Descriptor();
  }
  return OpenBeneath(*root, RelativeToRoot(*root, resolved.host), flags);
}

Descriptor FileSystem::openFile(const Resolved& resolved) const {
  return KeepRegularFile(openEntry(resolved, O_RDONLY | O_NONBLOCK | O_NOCTTY));
}

HANDLE FileSystem::openForReading(const Resolved& resolved, ShareMode mode, DWORD& error) {
  Descriptor file = openFile(resolved);
  if (!file.isOpen()) {
    error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    return INVALID_HANDLE_VALUE;
  }
  if (!TakeShare(file.get(), mode)) {
    error = ERROR_SHARING_VIOLATION;
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = newHandle();
  files_[handle] = std::make_unique<OpenFile>(std::move(file));
  return handle;
}

bool FileSystem::shareAllows(const Resolved& resolved, ShareMode mode) const {
  Descriptor file(openEntry(resolved, O_RDONLY | O_NONBLOCK | O_NOCTTY));
  return !file.isOpen() || ShareAllows(file.get(), mode);
}

HANDLE FileSystem::newHandle() {
  nextHandle_ += 4;
  return reinterpret_cast<HANDLE>(nextHandle_);
}

HANDLE FileSystem::startListing(std::vector<ListedEntry> entries) {
  HANDLE handle = newHandle();
  listings_[handle] = Listing{std::move(entries), 0};
  return handle;
}

const ListedEntry* FileSystem::nextListed(HANDLE listing) {
  auto found = listings_.find(listing);
  if (found == listings_.end() || found->second.next >= found->second.entries.size()) {
    return nullptr;
  }
  return &found->second.entries[found->second.next++];
}

bool FileSystem::endListing(HANDLE listing) { return listings_.erase(listing) > 0; }

bool FileSystem::read(HANDLE file, void* buffer, DWORD size, DWORD& count, DWORD& error) {
  count = 0;
  auto found = files_.find(file);
  if (found == files_.end()) {
    error = ERROR_INVALID_HANDLE;
    return false;
  }
  char* out = static_cast<char*>(buffer);
  while (count < size) {
    ssize_t got = ::read(found->second->get(), out + count, size - count);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = ERROR_ACCESS_DENIED;
      return false;
    }
    if (got == 0) break;
    count += DWORD(got);
  }
  return true;
}

bool FileSystem::close(HANDLE file) { return files_.erase(file) > 0; }

}  // namespace platform::fs
