// KERNEL32's file attributes: GetFileAttributesA and SetFileAttributesA.
#include "platform/base/runtime.h"
#include "platform/fs/file_attributes.h"
#include "platform/fs/file_system.h"

using platform::SetLastErrorCode;
using platform::fs::Files;
using platform::fs::Resolved;

namespace {

bool ResolveExisting(LPCSTR path, Resolved& resolved, DWORD& error) {
  if (!path || !Files().resolve(path, resolved, error)) return false;
  if (!resolved.exists) {
    error = resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    return false;
  }
  return true;
}

}  // namespace

DWORD WINAPI GetFileAttributesA(LPCSTR path) {
  Resolved resolved;
  DWORD error = ERROR_PATH_NOT_FOUND;
  if (!ResolveExisting(path, resolved, error)) {
    SetLastErrorCode(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  SetLastErrorCode(ERROR_SUCCESS);
  return Files().attributes(resolved);
}

BOOL WINAPI SetFileAttributesA(LPCSTR path, DWORD attributes) {
  Resolved resolved;
  DWORD error = ERROR_PATH_NOT_FOUND;
  bool set = ResolveExisting(path, resolved, error);
  // Nothing on a CD-ROM or in a read-only folder can be changed.
  if (set && Files().isWriteProtected(resolved)) {
    error = ERROR_ACCESS_DENIED;
    set = false;
  }
  set = set && platform::fs::WriteHostAttributes(resolved.host, attributes, error);
  SetLastErrorCode(set ? ERROR_SUCCESS : error);
  return set ? TRUE : FALSE;
}
