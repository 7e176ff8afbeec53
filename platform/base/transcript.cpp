#include "platform/base/transcript.h"

#include <cerrno>
#include <cstring>

namespace platform::base {

Transcript::~Transcript() {
  if (file_) std::fclose(file_);
}

bool Transcript::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "a");
  path_ = path;
  return file_ != nullptr;
}

void Transcript::line(const std::string& text) {
  if (!file_) return;
  bool written = std::fputs(text.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF &&
                 std::fflush(file_) == 0;
  if (written || lost_) return;
  // Said once: from here on the transcript is not to be trusted.
  lost_ = true;
  std::fprintf(stderr,
               "setup: SETUP_TRANSCRIPT=%s: a line could not be written (%s); the "
               "transcript misses lines from here on\n",
               path_.c_str(), std::strerror(errno));
}

}  // namespace platform::base
