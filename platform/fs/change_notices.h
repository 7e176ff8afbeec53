// The kernel's notices (inotify) of changes to host folders and files, read
// only once the kernel has signalled that some wait: while nothing watched
// changes, asking whether anything did costs no system call. The signal is
// SIGIO, which the layer takes for itself and counts in ChangeSignals()
// (platform/base/runtime.h); it interrupts a wait of the process only when a
// watched entry changes, and every wait of the layer goes on after it (the
// handler restarts what can be restarted). A process made by fork() gets no
// signal for its parent's watches: it makes its own.
#pragma once

#include <sys/inotify.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fs/descriptor.h"

namespace platform::fs {

// A network file system tells of this machine's changes only.
bool IsNetworkFileSystem(int descriptor);

class ChangeNotices {
 public:
  // What is watched: a folder's entries coming, going, being written or
  // changing their attributes, and the watched entry itself going away.
  static constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                       IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

  // Notices can be had, and are signalled. They are set up when first asked
  // for: a run that watches nothing has none, and so never waits at its end
  // for the kernel to let go of them.
  bool usable();
  // Watches the host entry (links followed) for kChanges: the watch, the same
  // for every path to one entry, or -1 where changes cannot be seen (a network
  // file system, no such entry, the limit of watches reached).
  int watch(const std::string& hostPath);
  // The same for the entry open on `descriptor`, for `changes`.
  int watchOpen(int descriptor, uint32_t changes);
  void unwatch(int watch);
  // Hands `seen` every notice that came since the last call: the watch, what
  // changed (IN_Q_OVERFLOW when notices were lost) and the entry's name within
  // a watched folder. No system call when none was signalled.
  template <typename Seen>
  void collect(Seen seen) {
    if (!signalled()) return;
    char buffer[16384];
    for (size_t got; (got = readSome(buffer, sizeof buffer)) > 0;) deliver(buffer, got, seen);
  }

 private:
  bool signalled();
  size_t readSome(char* buffer, size_t size);
  template <typename Seen>
  static void deliver(const char* buffer, size_t got, Seen& seen) {
    for (const char* at = buffer; at < buffer + got;) {
      inotify_event notice;
      __builtin_memcpy(&notice, at, sizeof notice);
      std::string_view name(at + sizeof notice, notice.len);
      name = name.substr(0, name.find('\0'));
      seen(notice.wd, notice.mask, name);
      at += sizeof notice + notice.len;
    }
  }

  bool setUp_ = false;
  Descriptor notices_;  // the inotify instance
  unsigned seen_ = 0;   // the count of signals when notices were last read
};

}  // namespace platform::fs
