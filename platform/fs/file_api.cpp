// KERNEL32's file functions over the virtual drives: reading files and
// copying them.
#include "platform/base/runtime.h"
#include "platform/fs/descriptor.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_files.h"
#include "platform/fs/share_modes.h"

using platform::SetLastErrorCode;
using platform::fs::Descriptor;
using platform::fs::Files;
using platform::fs::Resolved;

namespace {

BOOL Fail(DWORD error) {
  SetLastErrorCode(error);
  return FALSE;
}

// The file must exist and not be a directory.
bool ResolveExistingFile(const char* path, Resolved& resolved, DWORD& error) {
  if (!Files().resolveExisting(path, resolved, error)) return false;
  if (resolved.isDirectory) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  return true;
}

// Why an existing destination cannot be replaced: a folder, a READONLY or
// HIDDEN file, or the source itself; ERROR_SUCCESS when it can.
DWORD ReplaceRefusal(const Resolved& from, const Resolved& to) {
  if (to.isDirectory) return ERROR_ACCESS_DENIED;
  if (Files().attributes(to) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN)) {
    return ERROR_ACCESS_DENIED;
  }
  if (platform::fs::SameHostFile(from.host, to.host)) return ERROR_SHARING_VIOLATION;
  return ERROR_SUCCESS;
}

// The source read and the destination's folder written are both opened
// beneath their drives. The source is read as an open that shares reading
// alone, and the file replaced must not be held by an open that denies
// writing it.
DWORD CopyResolved(const Resolved& from, const Resolved& to) {
  Descriptor source(Files().openFile(from));
  if (!source.isOpen()) return ERROR_ACCESS_DENIED;
  if (!platform::fs::TakeShare(source.get(), platform::fs::kReadingToCopy) ||
      (to.exists && !Files().shareAllows(to, platform::fs::kReplacing))) {
    return ERROR_SHARING_VIOLATION;
  }
  std::string name;
  Descriptor folder(Files().openParent(to, name));
  bool copied = folder.isOpen() && platform::fs::CopyFileInto(source.get(), folder.get(), name,
                                                              Files().attributes(from));
  return copied ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The copy gets the source's attributes, and is put in place whole or not at all.
BOOL Copy(LPCSTR existingFile, LPCSTR newFile, BOOL failIfExists) {
  Resolved from, to;
  DWORD error = ERROR_PATH_NOT_FOUND;
  if (!ResolveExistingFile(existingFile, from, error)) return Fail(error);
  if (!newFile || !Files().resolve(newFile, to, error)) return Fail(error);
  if (!to.parentExists) return Fail(ERROR_PATH_NOT_FOUND);
  if (to.exists && failIfExists && !to.isDirectory) return Fail(ERROR_FILE_EXISTS);
  if (to.exists && (error = ReplaceRefusal(from, to)) != ERROR_SUCCESS) return Fail(error);
  if (Files().isWriteProtected(to)) return Fail(ERROR_ACCESS_DENIED);
  if (Files().isFull(to)) return Fail(ERROR_DISK_FULL);
  error = CopyResolved(from, to);
  return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

// Only reading existing files is done here. Writing a READONLY file is
// refused as Win32 refuses it; other writing is not supported.
DWORD OpenRefusal(LPCSTR fileName, DWORD access, DWORD creation, Resolved& resolved) {
  DWORD error = ERROR_PATH_NOT_FOUND;
  bool found = ResolveExistingFile(fileName, resolved, error);
  if (found && (access & GENERIC_WRITE) &&
      (Files().attributes(resolved) & FILE_ATTRIBUTE_READONLY)) {
    return ERROR_ACCESS_DENIED;
  }
  if (creation != OPEN_EXISTING || (access & ~DWORD(GENERIC_READ))) return ERROR_INVALID_PARAMETER;
  return found ? ERROR_SUCCESS : error;
}

}  // namespace

HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES,
                          DWORD creation, DWORD, HANDLE) {
  Resolved resolved;
  DWORD error = OpenRefusal(fileName, access, creation, resolved);
  if (error != ERROR_SUCCESS) {
    SetLastErrorCode(error);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE file = Files().openForReading(resolved, {access, share}, error);
  SetLastErrorCode(file == INVALID_HANDLE_VALUE ? error : ERROR_SUCCESS);
  return file;
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
  DWORD count = 0, error = ERROR_SUCCESS;
  bool ok = buffer && Files().read(file, buffer, toRead, count, error);
  if (read) *read = count;
  return ok ? TRUE : Fail(buffer ? error : ERROR_INVALID_PARAMETER);
}

BOOL WINAPI CloseHandle(HANDLE object) {
  return Files().close(object) ? TRUE : Fail(ERROR_INVALID_HANDLE);
}

BOOL WINAPI CopyFileA(LPCSTR existingFile, LPCSTR newFile, BOOL failIfExists) {
  BOOL copied = Copy(existingFile, newFile, failIfExists);
  platform::TranscribeEvent("copy", {existingFile ? existingFile : "", newFile ? newFile : ""},
                            copied ? "ok" : "failed");
  return copied;
}
