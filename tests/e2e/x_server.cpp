#include "tests/e2e/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace e2e {
namespace {

constexpr int kStartMilliseconds = 20000;  // the server writes its display number by then
constexpr int kStopMilliseconds = 5000;    // and ends by then when asked

// Both ends of a pipe, closed with the object.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      read = ends[0];
      write = ends[1];
    }
  }
  ~Pipe() {
    closeWrite();
    if (read >= 0) close(read);
  }
  void closeWrite() {
    if (write >= 0) close(write);
    write = -1;
  }
};

// Reads the line Xvfb writes on -displayfd: its display number.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, kStartMilliseconds) <= 0) return "";
    char c;
    ssize_t got = ::read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return "";
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

VirtualScreen::VirtualScreen(int width, int height, const std::filesystem::path& log) {
  start(width, height, log);
}

void VirtualScreen::start(int width, int height, const std::filesystem::path& log) {
  Pipe pipe;
  if (pipe.read < 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  const int kDisplayFd = 3;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_adddup2(&actions, pipe.write, kDisplayFd);
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {
      "Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0", screen, "-ac", "-nolisten",
      "tcp",  "-noreset"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    pid_ = -1;
    error_ = std::string("cannot start Xvfb: ") + std::strerror(failed);
    return;
  }
  pipe.closeWrite();
  std::string number = ReadDisplayNumber(pipe.read);
  if (number.empty()) {
    error_ = "Xvfb gave no display number; its messages are in " + log.string();
    return;
  }
  display_ = ":" + number;
}

// The server is asked to end, and made to after a while.
VirtualScreen::~VirtualScreen() {
  if (pid_ < 0) return;
  kill(pid_, SIGTERM);
  for (int waited = 0; waited < kStopMilliseconds; waited += 10) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    usleep(10000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

}  // namespace e2e
