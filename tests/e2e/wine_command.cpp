#include "tests/e2e/wine_command.h"

#include <sys/wait.h>

#include <cstdlib>

namespace e2e {
namespace fs = std::filesystem;

const char* const kWine = "/usr/lib/wine/wine64";
const char* const kWineServer = "/usr/lib/wine/wineserver64";

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int Shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string WinePath(const fs::path& host) {
  std::string path = "Z:" + fs::absolute(host).string();
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string WineSession::command(const std::string& command, const std::string& settings) const {
  return "WINEPREFIX=" + Quote(prefix_.string()) + " DISPLAY=" + Quote(display_) +
         " WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' " + settings + " " +
         Quote(userScript_.string()) + " run " + Quote(home_.string()) + " " + command;
}

int WineSession::quietly(const std::string& command) const {
  return Shell(this->command(command) + " > /dev/null 2>&1");
}

void WineSession::stop() const { quietly(std::string(kWineServer) + " -k"); }

void WineSession::own(const fs::path& path) const {
  Shell(Quote(userScript_.string()) + " own " + Quote(path.string()));
}

}  // namespace e2e
