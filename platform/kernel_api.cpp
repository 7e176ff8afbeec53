// KERNEL32 and C run-time functions that belong to no other area of the layer.
#include "platform/fs/file_system.h"
#include "platform/profile/code_page.h"
#include "platform/runtime.h"
#include "platform/ui/window_system.h"

void WINAPI Sleep(DWORD milliseconds) { platform::ui::Windows().display().sleep(milliseconds); }

// The program is the one module of the process.
HINSTANCE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return platform::ProgramInstance();
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD WINAPI GetLastError(void) { return platform::TheRuntime().lastError; }

void WINAPI SetLastError(DWORD error) { platform::SetLastErrorCode(error); }

BOOL WINAPI IsDBCSLeadByte(BYTE c) {
  return platform::profile::IsLeadByte(c, platform::fs::Files().machine().codePage);
}

int _stricmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = (*a >= 'A' && *a <= 'Z') ? *a - 'A' + 'a' : static_cast<unsigned char>(*a);
    int y = (*b >= 'A' && *b <= 'Z') ? *b - 'A' + 'a' : static_cast<unsigned char>(*b);
    if (x != y || x == 0) return x - y;
  }
}
