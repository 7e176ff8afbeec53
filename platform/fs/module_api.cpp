// KERNEL32's GetModuleFileNameA: the program's own path on the machine.
#include <cstring>

#include "platform/base/runtime.h"
#include "platform/fs/file_system.h"

using platform::SetLastErrorCode;

// The program is the one module of the process, and its path is the one the
// machine gives it. A path too long for the buffer is cut to fit it with its
// terminator, and the size of the buffer comes back.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  if (module && module != platform::ProgramInstance()) {
    SetLastErrorCode(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const std::string& path = platform::fs::Files().machine().program;
  if (path.empty()) {  // the program lies on none of the machine's drives
    SetLastErrorCode(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastErrorCode(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  DWORD length = path.size() < size ? DWORD(path.size()) : size - 1;
  std::memcpy(fileName, path.data(), length);
  fileName[length] = '\0';
  SetLastErrorCode(length == path.size() ? ERROR_SUCCESS : ERROR_INSUFFICIENT_BUFFER);
  return length == path.size() ? length : size;
}
