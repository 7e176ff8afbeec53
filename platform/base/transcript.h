// The transcript: one line per observable event, appended as it happens so
// that a run which ends abruptly keeps what it did. A line that cannot be
// written (a full disk) is said on standard error, once.
#pragma once

#include <cstdio>
#include <string>

namespace platform::base {

class Transcript {
 public:
  Transcript() = default;
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  // Opens the file for appending; false when it cannot be opened.
  bool open(const std::string& path);
  void line(const std::string& text);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool lost_ = false;
};

}  // namespace platform::base
