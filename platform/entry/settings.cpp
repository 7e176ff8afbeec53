#include "platform/entry/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/base/text.h"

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
  struct stat info;
  if (stat(settings.script.c_str(), &info) != 0 || S_ISDIR(info.st_mode) ||
      access(settings.script.c_str(), R_OK) != 0) {
    error = "SETUP_SCRIPT=" + settings.script + " is not a script file that can be read";
    return false;
  }
  return true;
}

}  // namespace

bool ReadSettings(Settings& settings, std::string& error) {
  settings = Settings{};
  settings.prefix = Environment("SETUP_PREFIX");
  settings.transcript = Environment("SETUP_TRANSCRIPT");
  return ReadDisplay(settings, error) && ReadScript(settings, error) &&
         ReadShowWindows(settings, error);
}

}  // namespace platform::entry
