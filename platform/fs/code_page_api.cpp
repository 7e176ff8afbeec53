// KERNEL32's code page function: the machine's code page decides.
#include "platform/base/code_page.h"
#include "platform/fs/file_system.h"

BOOL WINAPI IsDBCSLeadByte(BYTE c) {
  return platform::base::IsLeadByte(c, platform::fs::Files().machine().codePage);
}
