// KERNEL32's MoveFileExA and DeleteFileA over the virtual drives: a file
// renamed, in one step, over another of the same drive, or removed.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/runtime.h"
#include "platform/base/text.h"
#include "platform/fs/descriptor.h"
#include "platform/fs/file_system.h"

using platform::SetLastErrorCode;
using platform::fs::Descriptor;
using platform::fs::Files;
using platform::fs::Resolved;

namespace {

BOOL Fail(DWORD error) {
  SetLastErrorCode(error);
  return FALSE;
}

DWORD ErrorOf(int errorNumber) {
  return errorNumber == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
}

bool IsReadOnly(const Resolved& resolved) {
  return !resolved.isDirectory && (Files().attributes(resolved) & FILE_ATTRIBUTE_READONLY);
}

// Why the destination cannot be had, or ERROR_SUCCESS: a file there is
// replaced only when asked, and never a folder or a READONLY file.
DWORD DestinationRefusal(const Resolved& to, DWORD flags) {
  if (!to.parentExists) return ERROR_PATH_NOT_FOUND;
  if (Files().isWriteProtected(to)) return ERROR_ACCESS_DENIED;
  if (!to.exists) return ERROR_SUCCESS;
  if (!(flags & MOVEFILE_REPLACE_EXISTING)) return ERROR_ALREADY_EXISTS;
  return to.isDirectory || IsReadOnly(to) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// Both names are taken in their folders, opened beneath the drive.
BOOL Move(LPCSTR existingFile, LPCSTR newFile, DWORD flags) {
  Resolved from, to;
  DWORD error = ERROR_PATH_NOT_FOUND;
  if (flags & ~DWORD(MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_INVALID_PARAMETER);
  if (!Files().resolveExisting(existingFile, from, error)) return Fail(error);
  if (Files().isWriteProtected(from)) return Fail(ERROR_ACCESS_DENIED);
  if (!newFile || !Files().resolve(newFile, to, error)) return Fail(error);
  if (platform::base::FoldCase(from.path.drive) != platform::base::FoldCase(to.path.drive)) {
    return Fail(ERROR_NOT_SAME_DEVICE);
  }
  if ((error = DestinationRefusal(to, flags)) != ERROR_SUCCESS) return Fail(error);
  std::string fromName, toName;
  Descriptor fromFolder(Files().openParent(from, fromName));
  Descriptor toFolder(Files().openParent(to, toName));
  if (!fromFolder.isOpen() || !toFolder.isOpen()) return Fail(ERROR_PATH_NOT_FOUND);
  if (::renameat(fromFolder.get(), fromName.c_str(), toFolder.get(), toName.c_str()) != 0) {
    return Fail(ErrorOf(errno));
  }
  return TRUE;
}

BOOL Delete(LPCSTR fileName) {
  Resolved resolved;
  DWORD error = ERROR_PATH_NOT_FOUND;
  if (!Files().resolveExisting(fileName, resolved, error)) return Fail(error);
  if (resolved.isDirectory || IsReadOnly(resolved) || Files().isWriteProtected(resolved)) {
    return Fail(ERROR_ACCESS_DENIED);
  }
  std::string name;
  Descriptor folder(Files().openParent(resolved, name));
  if (!folder.isOpen()) return Fail(ERROR_PATH_NOT_FOUND);
  if (::unlinkat(folder.get(), name.c_str(), 0) != 0) return Fail(ErrorOf(errno));
  return TRUE;
}

}  // namespace

BOOL WINAPI MoveFileExA(LPCSTR existingFile, LPCSTR newFile, DWORD flags) {
  BOOL moved = Move(existingFile, newFile, flags);
  if (moved) SetLastErrorCode(ERROR_SUCCESS);
  platform::TranscribeEvent("move", {existingFile ? existingFile : "", newFile ? newFile : ""},
                            moved ? "ok" : "failed");
  return moved;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName) {
  BOOL deleted = Delete(fileName);
  if (deleted) SetLastErrorCode(ERROR_SUCCESS);
  platform::TranscribeEvent("delete", {fileName ? fileName : ""}, deleted ? "ok" : "failed");
  return deleted;
}
