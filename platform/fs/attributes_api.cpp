// KERNEL32's file attributes: GetFileAttributesA and SetFileAttributesA.
#include <fcntl.h>

#include <cerrno>

#include "platform/base/runtime.h"
#include "platform/fs/descriptor.h"
#include "platform/fs/file_attributes.h"
#include "platform/fs/file_system.h"

using platform::SetLastErrorCode;
using platform::fs::Files;
using platform::fs::Resolved;

namespace {

// The entry is changed through a descriptor opened beneath its drive.
bool WriteAttributes(const Resolved& resolved, DWORD attributes, DWORD& error) {
  platform::fs::Descriptor entry(Files().openEntry(resolved, O_RDONLY | O_NONBLOCK | O_NOCTTY));
  if (!entry.isOpen()) {
    error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    return false;
  }
  return platform::fs::WriteHostAttributes(entry.get(), attributes, error);
}

}  // namespace

DWORD WINAPI GetFileAttributesA(LPCSTR path) {
  Resolved resolved;
  DWORD error = ERROR_PATH_NOT_FOUND;
  if (!Files().resolveExisting(path, resolved, error)) {
    SetLastErrorCode(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  SetLastErrorCode(ERROR_SUCCESS);
  return Files().attributes(resolved);
}

BOOL WINAPI SetFileAttributesA(LPCSTR path, DWORD attributes) {
  Resolved resolved;
  DWORD error = ERROR_PATH_NOT_FOUND;
  bool set = Files().resolveExisting(path, resolved, error);
  // Nothing on a CD-ROM or in a read-only folder can be changed.
  if (set && Files().isWriteProtected(resolved)) {
    error = ERROR_ACCESS_DENIED;
    set = false;
  }
  set = set && WriteAttributes(resolved, attributes, error);
  SetLastErrorCode(set ? ERROR_SUCCESS : error);
  return set ? TRUE : FALSE;
}
