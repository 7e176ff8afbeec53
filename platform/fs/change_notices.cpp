#include "platform/fs/change_notices.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/base/runtime.h"

namespace platform::fs {
namespace {

void CountSignal(int) { ChangeSignals().fetch_add(1, std::memory_order_relaxed); }

// SIGIO is counted, unless the process handles it some other way already.
bool SignalsCounted() {
  struct sigaction now = {};
  if (sigaction(SIGIO, nullptr, &now) != 0) return false;
  if (now.sa_handler == CountSignal) return true;
  if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO)) return false;
  struct sigaction counting = {};
  counting.sa_handler = CountSignal;
  counting.sa_flags = SA_RESTART;
  sigemptyset(&counting.sa_mask);
  return sigaction(SIGIO, &counting, nullptr) == 0;
}

}  // namespace

bool IsNetworkFileSystem(int descriptor) {
  struct statfs info;
  if (fstatfs(descriptor, &info) != 0) return true;
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFE534D42:  // SMB2
    case 0xFF534D42:  // CIFS
    case 0x65735546:  // FUSE, which may be any of them
    case 0x73757245:  // Coda
    case 0x564C:      // NCP
      return true;
    default:
      return false;
  }
}

bool ChangeNotices::usable() {
  if (std::exchange(setUp_, true)) return notices_.isOpen();
  if (!SignalsCounted()) return false;
  Descriptor notices(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!notices.isOpen() || fcntl(notices.get(), F_SETOWN, getpid()) != 0 ||
      fcntl(notices.get(), F_SETFL, O_NONBLOCK | O_ASYNC) != 0) {
    return false;
  }
  seen_ = ChangeSignals().load();
  notices_ = std::move(notices);
  return true;
}

int ChangeNotices::watch(const std::string& hostPath) {
  if (!usable()) return -1;
  Descriptor entry(::open(hostPath.c_str(), O_PATH | O_CLOEXEC));
  return entry.isOpen() ? watchOpen(entry.get(), kChanges) : -1;
}

int ChangeNotices::watchOpen(int descriptor, uint32_t changes) {
  if (!usable() || IsNetworkFileSystem(descriptor)) return -1;
  // The watch goes on the entry open, whatever becomes of its path.
  std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  return inotify_add_watch(notices_.get(), self.c_str(), changes);
}

void ChangeNotices::unwatch(int watch) {
  if (notices_.isOpen()) inotify_rm_watch(notices_.get(), watch);
}

bool ChangeNotices::signalled() {
  unsigned now = ChangeSignals().load();
  if (now == seen_ || !notices_.isOpen()) return false;
  seen_ = now;  // a signal from now on is a notice the reading below may miss
  return true;
}

size_t ChangeNotices::readSome(char* buffer, size_t size) {
  for (;;) {
    ssize_t got = ::read(notices_.get(), buffer, size);
    if (got > 0) return size_t(got);
    if (got < 0 && errno == EINTR) continue;
    return 0;  // EAGAIN: nothing more has changed
  }
}

}  // namespace platform::fs
