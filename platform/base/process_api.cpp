// KERNEL32's functions of the process itself: the last error and the module.
#include "platform/base/runtime.h"

// The program is the one module of the process.
HINSTANCE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return platform::ProgramInstance();
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD WINAPI GetLastError(void) { return platform::TheRuntime().lastError; }

void WINAPI SetLastError(DWORD error) { platform::SetLastErrorCode(error); }
