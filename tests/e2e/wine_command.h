// Shell commands that run wine for one scenario: its prefix, its X display,
// and the ordinary user wine runs as (tests/wine/wine_user.sh, which also
// names the wine: the 32-bit one).
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

// A word quoted for the shell.
std::string Quote(const std::string& text);
// Runs a shell command; gives its exit status, -1 when it did not exit.
int Shell(const std::string& command);
// The host path as wine sees it through drive z:, the host's root.
std::string WinePath(const std::filesystem::path& host);

// The wine processes of one prefix. The session ends with the object,
// whatever happened: no process of a test outlives it.
class WineSession {
 public:
  WineSession(std::filesystem::path prefix, std::filesystem::path home, std::string display,
              std::filesystem::path userScript)
      : prefix_(std::move(prefix)),
        home_(std::move(home)),
        display_(std::move(display)),
        userScript_(std::move(userScript)) {}
  ~WineSession() { stop(); }
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  // Shell text that runs wine with `arguments` (already quoted) as the wine
  // user in this session, with `settings` ("NAME=VALUE ...") added.
  std::string wine(const std::string& arguments, const std::string& settings = "") const;
  // Runs wine, wine's server or another command (its words quoted) as the
  // wine user, quietly; gives its exit status.
  int quietly(const std::string& arguments) const;
  int server(const std::string& arguments) const;
  int asUser(const std::string& command) const;
  // Ends the session's wine processes.
  void stop() const;
  // The id of the user wine runs as.
  int uid() const;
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
