// An X server of a scenario's own: Xvfb with the machine's screen size, on a
// display number it picks itself, taking clients of any user (wine runs as
// another user than the tests). It ends with the object.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace e2e {

class VirtualScreen {
 public:
  // Starts the server; its messages go to `log`.
  VirtualScreen(int width, int height, const std::filesystem::path& log);
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // ":N" once the server is up; empty when it could not start (see error()).
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  void start(int width, int height, const std::filesystem::path& log);

  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

}  // namespace e2e
