#include "platform/base/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/base/transcript.h"

namespace platform {
namespace {

std::atomic<unsigned> changeSignals{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "a signal handler changes it");

}  // namespace

Runtime& TheRuntime() {
  static Runtime runtime;
  return runtime;
}

std::atomic<unsigned>& ChangeSignals() { return changeSignals; }

void TranscribeEvent(std::string_view event, std::initializer_list<std::string_view> texts,
                     std::string_view words) {
  if (!TheRuntime().transcript) return;
  std::string line(event);
  for (std::string_view text : texts) line += " " + base::Quoted(text);
  if (!words.empty()) line += " " + std::string(words);
  TheRuntime().transcript->line(line);
}

void StopUnset(const char* name) {
  std::fprintf(stderr, "setup: the %s was used before it was set up\n", name);
  std::abort();
}

void SetLastErrorCode(DWORD error) { TheRuntime().lastError = error; }

}  // namespace platform
