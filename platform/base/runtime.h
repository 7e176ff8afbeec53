// The layer's state for the running process, in one record: the window
// system, the file system with the current directory, the profile cache, the
// transcript and the last error; beside it, the count of change signals, the
// one value a signal handler changes.
#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/win32.h"

namespace platform {

namespace ui {
class WindowSystem;
}
namespace fs {
class FileSystem;
}
namespace profile {
class ProfileCache;
}
namespace base {
class Transcript;
}

struct Runtime {
  ui::WindowSystem* windows = nullptr;
  fs::FileSystem* files = nullptr;
  profile::ProfileCache* profiles = nullptr;
  base::Transcript* transcript = nullptr;
  DWORD lastError = 0;
};

Runtime& TheRuntime();

// The count of SIGIO signals the process has had: the kernel sends one when
// notices of changes to watched files wait to be read (platform/fs's
// ChangeNotices counts them). It is the one value of the layer that a signal
// handler changes, so it lives beside the record rather than in it: a
// lock-free atomic set up before the program starts, which a handler may
// reach without TheRuntime()'s first-use guard.
std::atomic<unsigned>& ChangeSignals();

// The program's module handle, as WinMain and GetModuleHandleA give it.
inline HINSTANCE ProgramInstance() { return reinterpret_cast<HINSTANCE>(uintptr_t(0x400000)); }

[[noreturn]] void StopUnset(const char* name);

// A part of the runtime that must have been set up before the program uses it.
template <typename Part>
Part& Required(Part* part, const char* name) {
  if (!part) StopUnset(name);
  return *part;
}

// Appends one event to the transcript, when there is one: its name, each
// text quoted, then the plain words that end it (an outcome such as "ok").
void TranscribeEvent(std::string_view event, std::initializer_list<std::string_view> texts,
                     std::string_view words = {});
void SetLastErrorCode(DWORD error);

}  // namespace platform
