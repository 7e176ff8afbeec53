// Shell commands that run wine for one scenario: its prefix, its X display,
// and the ordinary user wine runs as (tests/wine/wine_user.sh).
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

extern const char* const kWine;
extern const char* const kWineServer;

// A word quoted for the shell.
std::string Quote(const std::string& text);
// Runs a shell command; gives its exit status, -1 when it did not exit.
int Shell(const std::string& command);
// The host path as wine sees it through drive z:, the host's root.
std::string WinePath(const std::filesystem::path& host);

class WineSession {
 public:
  WineSession(std::filesystem::path prefix, std::filesystem::path home, std::string display,
              std::filesystem::path userScript)
      : prefix_(std::move(prefix)),
        home_(std::move(home)),
        display_(std::move(display)),
        userScript_(std::move(userScript)) {}

  // Shell text that runs `command` (its words already quoted) as the wine
  // user in this session, with `settings` ("NAME=VALUE ...") added.
  std::string command(const std::string& command, const std::string& settings = "") const;
  // Runs a wine tool quietly; gives its exit status.
  int quietly(const std::string& command) const;
  // Ends the session's wine processes.
  void stop() const;
  // Gives the paths to the wine user.
  void own(const std::filesystem::path& path) const;

  const std::string& display() const { return display_; }

 private:
  std::filesystem::path prefix_;
  std::filesystem::path home_;
  std::string display_;
  std::filesystem::path userScript_;
};

}  // namespace e2e
