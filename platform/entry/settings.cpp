#include "platform/entry/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/base/file_kind.h"
#include "platform/base/text.h"
#include "platform/fs/descriptor.h"

namespace platform::entry {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// SETUP_UI names the display, in any case: window by default when there is an
// X display.
bool ReadDisplay(Settings& settings, std::string& error) {
  std::string ui = Environment("SETUP_UI");
  if (ui.empty()) {
    settings.windowDisplay = !Environment("DISPLAY").empty();
    return true;
  }
  settings.windowDisplay = base::NamesEqual(ui, "window");
  if (settings.windowDisplay || base::NamesEqual(ui, "headless")) return true;
  error = "SETUP_UI=" + ui + " is neither headless nor window";
  return false;
}

// SETUP_SHOW_WINDOWS=1 prints each window as text when it comes on the
// screen; a person typing at the prompt sees them unless it is 0.
bool ReadShowWindows(Settings& settings, std::string& error) {
  std::string show = Environment("SETUP_SHOW_WINDOWS");
  if (show != "" && show != "0" && show != "1") {
    error = "SETUP_SHOW_WINDOWS=" + show + " is neither 0 nor 1";
    return false;
  }
  settings.showWindows = show == "1" || (show.empty() && settings.prompt);
  return true;
}

// Headless, without a script, the commands come from standard input; the
// window display without one takes a person's mouse and keys.
bool ReadScript(Settings& settings, std::string& error) {
  settings.script = Environment("SETUP_SCRIPT");
  if (settings.script.empty() && !settings.windowDisplay) {
    settings.script = "-";
    settings.prompt = isatty(0) != 0;
  }
  if (settings.script.empty() || settings.script == "-") return true;
  // Only a regular file: a device or a FIFO would never end, or never begin.
  struct stat info;
  bool found = stat(settings.script.c_str(), &info) == 0;
  if (!found || !S_ISREG(info.st_mode) || access(settings.script.c_str(), R_OK) != 0) {
    error = "SETUP_SCRIPT=" + settings.script + " is not a script file that can be read";
    if (found && !S_ISREG(info.st_mode))
      error += ": it is " + std::string(base::KindOfEntry(info.st_mode));
    return false;
  }
  return true;
}

// The transcript is a regular file, or a new one in a folder that takes it:
// a device (/dev/full) or a FIFO would lose its lines or hold the program.
// Opening it here makes a new one, as the transcript would.
bool ReadTranscript(Settings& settings, std::string& error) {
  settings.transcript = Environment("SETUP_TRANSCRIPT");
  if (settings.transcript.empty()) return true;
  const char* path = settings.transcript.c_str();
  fs::Descriptor file(
      open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
  struct stat info;
  bool known = file.isOpen() ? fstat(file.get(), &info) == 0 : stat(path, &info) == 0;
  if (file.isOpen() && known && S_ISREG(info.st_mode)) return true;
  error = "SETUP_TRANSCRIPT=" + settings.transcript + ": cannot write the transcript there";
  if (known && !S_ISREG(info.st_mode)) {
    error += ": it is " + std::string(base::KindOfEntry(info.st_mode)) + ", not a regular file";
  }
  return false;
}

}  // namespace

bool ReadSettings(Settings& settings, std::string& error) {
  settings = Settings{};
  settings.prefix = Environment("SETUP_PREFIX");
  return ReadDisplay(settings, error) && ReadScript(settings, error) &&
         ReadShowWindows(settings, error) && ReadTranscript(settings, error);
}

}  // namespace platform::entry
