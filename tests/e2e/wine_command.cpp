#include "tests/e2e/wine_command.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace e2e {
namespace fs = std::filesystem;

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

namespace {

std::string Environment(const fs::path& prefix, const std::string& display,
                        const std::string& settings) {
  return "WINEPREFIX=" + Quote(prefix.string()) + " DISPLAY=" + Quote(display) +
         " WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' " + settings + " ";
}

}  // namespace

std::string WineSession::wine(const std::string& arguments, const std::string& settings) const {
  return Environment(prefix_, display_, settings) + Quote(userScript_.string()) + " wine " +
         Quote(home_.string()) + " " + arguments;
}

int WineSession::quietly(const std::string& arguments) const {
  return Shell(wine(arguments) + " > /dev/null 2>&1");
}

int WineSession::server(const std::string& arguments) const {
  return Shell(Environment(prefix_, display_, "") + Quote(userScript_.string()) + " wineserver " +
               Quote(home_.string()) + " " + arguments + " > /dev/null 2>&1");
}

int WineSession::asUser(const std::string& command) const {
  return Shell(Environment(prefix_, display_, "") + Quote(userScript_.string()) + " run " +
               Quote(home_.string()) + " " + command + " > /dev/null 2>&1");
}

void WineSession::stop() const { server("-k"); }

int WineSession::uid() const {
  FILE* pipe = popen((Quote(userScript_.string()) + " uid").c_str(), "r");
  int id = -1;
  if (pipe && std::fscanf(pipe, "%d", &id) != 1) id = -1;
  if (pipe) pclose(pipe);
  return id;
}

void WineSession::own(const fs::path& path) const {
  Shell(Quote(userScript_.string()) + " own " + Quote(path.string()));
}

}  // namespace e2e
