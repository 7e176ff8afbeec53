// The process's view of the virtual drives: the current directory, path
// resolution to the host, the machine's denied and read-only folders, and the
// open files.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/directory_listing.h"
#include "platform/fs/host_resolver.h"
#include "platform/fs/machine.h"
#include "platform/fs/share_modes.h"
#include "platform/fs/virtual_path.h"

namespace platform::fs {

struct Resolved {
  VirtualPath path;  // the full virtual path
  std::string host;  // its host path
  bool exists = false;
  bool isDirectory = false;
  bool parentExists = false;  // the folder it would be created in exists
  FileVersion version;        // when it exists: its state as resolving found it
};

class FileSystem {
 public:
  explicit FileSystem(Machine& machine);
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  ~FileSystem();

  Machine& machine() { return machine_; }
  const std::string& currentDirectory() const { return currentDirectory_; }
  void setCurrentDirectory(const VirtualPath& path) { currentDirectory_ = path.text(); }

  // The full path of a path the program gives, as resolving takes it; no
  // system call.
  bool fullPath(const std::string& path, VirtualPath& full, DWORD& error) const;
  // Resolves a path the program gives. Fails with a Win32 error when it names
  // nothing on a drive with a disk, or lies in a denied folder.
  bool resolve(const std::string& path, Resolved& resolved, DWORD& error) const;
  // The same for a path that must name something: a file or a folder. A
  // program's null path fails too, with ERROR_INVALID_PARAMETER.
  bool resolveExisting(const char* path, Resolved& resolved, DWORD& error) const;
  // Resolves a folder and opens it, to list it or only as a place to enter:
  // `folder` is the open folder, or not open when the path names no folder.
  bool openFolder(const std::string& path, Resolved& resolved, Descriptor& folder, DWORD& error,
                  bool forReading = true) const;
  // A drive's root on the host, or null for a drive without a disk.
  const DriveRoot* driveRoot(char letter) const;
  // Where a write to a resolved path goes: the folder it lies in, opened as
  // a place (O_PATH) by a walk that cannot leave the drive, and its final
  // name; not open when that folder is not there now.
  Descriptor openParent(const Resolved& resolved, std::string& name) const;
  // The resolved entry itself, opened with `flags` by such a walk.
  Descriptor openEntry(const Resolved& resolved, int flags) const;
  // The resolved file, opened for reading when it is a regular file.
  Descriptor openFile(const Resolved& resolved) const;
  // Creating or writing here is refused: a CD-ROM, or a read-only folder.
  bool isWriteProtected(const Resolved& resolved) const;
  bool isOnCdRom(const VirtualPath& path) const;
  // No file data can be written here: the disk is full.
  bool isFull(const Resolved& resolved) const;
  // The attributes of a resolved entry that exists: every file on a CD-ROM is
  // READONLY.
  DWORD attributes(const Resolved& resolved) const;
  // How many host directories resolution had to read, for tests of its cost.
  size_t directoryScans() const { return folderNames_.scans(); }

  // The file opened for reading with a share mode (share_modes.h).
  HANDLE openForReading(const Resolved& resolved, ShareMode mode, DWORD& error);
  // No open of the existing file, in any process, denies `mode` or uses it
  // in a way `mode` does not share. A file that cannot be opened here is
  // left for the caller's own open to report.
  bool shareAllows(const Resolved& resolved, ShareMode mode) const;
  bool read(HANDLE file, void* buffer, DWORD size, DWORD& read, DWORD& error);
  bool close(HANDLE file);

  // Directory listings in progress: FindFirstFileA's handles.
  HANDLE startListing(std::vector<ListedEntry> entries);
  // The listing's next entry, or null at its end or for an unknown handle.
  const ListedEntry* nextListed(HANDLE listing);
  bool endListing(HANDLE listing);

 private:
  class OpenFile;
  // The full path and its drive's root, or null with the error.
  const DriveRoot* locate(const std::string& text, Resolved& resolved, DWORD& error) const;
  // The path lies in one of the folders, by its name or, through links, on the host.
  bool inAny(const Resolved& resolved, const std::vector<VirtualPath>& folders) const;
  std::vector<VirtualPath> folders(const std::vector<std::string>& list) const;

  Machine& machine_;
  std::string currentDirectory_;
  std::vector<VirtualPath> denied_;
  std::vector<VirtualPath> readOnly_;
  std::vector<VirtualPath> full_;
  mutable FolderNames folderNames_;
  // Opened as they are first needed; remade when a drive's disk changes.
  mutable std::array<std::unique_ptr<DriveRoot>, 26> roots_;
  mutable std::array<std::string, 26> rootSources_;
  struct Listing {
    std::vector<ListedEntry> entries;
    size_t next = 0;
  };
  HANDLE newHandle();

  std::map<HANDLE, std::unique_ptr<OpenFile>> files_;
  std::map<HANDLE, Listing> listings_;
  uintptr_t nextHandle_ = 0x1000;
};

// The file system of the running program (or of a test).
FileSystem& Files();
void SetFiles(FileSystem* files);

}  // namespace platform::fs
