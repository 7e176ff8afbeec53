// Plays an automation script over a Win32 program's real windows, from
// outside its process: win32_player RESOURCES_DIR SCRIPT PROGRAM
// Each expectation waits until it holds, at most 10 s; the exit code is the
// program's, 125 when a line fails and 124 when the script ends while the
// program still waits for the user. With PLAYER_EVIDENCE=PATH set, a failed
// line (or the script's end) first saves the screen in PATH-screen.bmp and
// the list of windows in PATH-windows.txt.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/automation/commands.h"
#include "platform/automation/script.h"
#include "platform/base/exit_codes.h"
#include "platform/base/path.h"
#include "platform/ui/rc_reader.h"
#include "tests/support/file_text.h"
#include "tests/wine/failure_evidence.h"
#include "tests/wine/remote_screen.h"

namespace wine_player {
namespace {

constexpr DWORD kPatience = 10000;  // ms an expectation may take to come true
// ms a window may take to come up: the program may work long before it (the
// search, the installation), and longest the first time in a new prefix.
constexpr DWORD kWindowPatience = 90000;
constexpr DWORD kPoll = 50;
constexpr DWORD kSettle = 3000;  // ms the program may take to end after the last line
constexpr DWORD kBusy = 120000;  // ms the program may work before it waits for the user

using platform::automation::Command;

// Keeps the screen and its windows as they are when the script fails, where
// PLAYER_EVIDENCE asks for them.
void SaveEvidence(DWORD program) {
  const char* path = std::getenv("PLAYER_EVIDENCE");
  if (!path || !*path) return;
  std::string base = path;
  if (!SaveScreen(base + "-screen.bmp")) {
    std::fprintf(stderr, "win32_player: cannot save the screen in %s-screen.bmp\n", path);
  }
  std::ofstream(base + "-windows.txt") << WindowList(program);
}

class Player {
 public:
  Player(PROCESS_INFORMATION process, const platform::ui::ResourceTable& templates)
      : process_(process), screen_(process, templates) {}

  // Runs the script; gives the exit code the player ends with.
  int play(platform::automation::Script& script);

 private:
  bool exited(DWORD& code) const {
    return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(process_.hProcess, &code);
  }
  // Whether the program waits for the user: its window answers a message at
  // once. WaitForInputIdle tells only of the first time the program idles;
  // afterwards it returns at once, busy or not.
  bool waitsForUser() const;
  void waitUntilItWaits() const;
  // Performs the line, trying again while the program comes towards it; the
  // exit code to end with, or nothing when the line was done.
  std::optional<int> perform(const Command& command);

  PROCESS_INFORMATION process_;
  RemoteScreen screen_;
};

bool Player::waitsForUser() const {
  HWND window = screen_.active();
  if (!window) return WaitForInputIdle(process_.hProcess, 0) == 0;
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kPoll,
                             &result) != 0;
}

void Player::waitUntilItWaits() const {
  WaitForInputIdle(process_.hProcess, kBusy);  // its start-up
  DWORD code = 0;
  for (DWORD waited = 0; waited < kBusy && !waitsForUser() && !exited(code); waited += kPoll) {
  }
}

std::optional<int> Player::perform(const Command& command) {
  // A window the program is still working towards may take long; once the
  // program idles, the ordinary patience applies.
  bool awaitsWindow = command.verb == "dialog" || command.verb == "messagebox";
  std::string expected, found;
  for (DWORD waited = 0, idle = 0;; waited += kPoll) {
    DWORD code = 0;
    if (exited(code)) return int(code);
    if (platform::automation::Perform(screen_, command, expected, found)) return std::nullopt;
    idle = waitsForUser() ? idle + kPoll : 0;
    if (idle >= kPatience || waited >= (awaitsWindow ? kWindowPatience : kPatience)) {
      std::fprintf(stderr, "script line %d: expected %s, found %s\n", command.line,
                   expected.c_str(), found.c_str());
      SaveEvidence(process_.dwProcessId);
      TerminateProcess(process_.hProcess, platform::kExitScriptFailed);
      return platform::kExitScriptFailed;
    }
    Sleep(kPoll);
  }
}

int Player::play(platform::automation::Script& script) {
  std::string error;
  while (std::optional<Command> command = script.next(error)) {
    // A line acts when the program waits for the user, as on the layer: not
    // while it works inside a message (the search, the installation).
    waitUntilItWaits();
    if (std::optional<int> code = perform(*command)) return *code;
  }
  if (WaitForSingleObject(process_.hProcess, kSettle) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return int(code);
  }
  std::fprintf(stderr, "script ended while the program waits for the user (%s)\n",
               platform::automation::Describe(screen_, screen_.active()).c_str());
  SaveEvidence(process_.dwProcessId);
  TerminateProcess(process_.hProcess, platform::kExitInputEnded);
  return platform::kExitInputEnded;
}

}  // namespace
}  // namespace wine_player

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: win32_player RESOURCES_DIR SCRIPT PROGRAM\n");
    return 2;
  }
  std::string resources = argv[1];
  platform::ui::ResourceTable templates;
  std::string error;
  if (!platform::ui::ReadResourceScript(
          {{"setup.rc", testing_support::FileText(resources + "\\setup.rc")},
           {"control_ids.h", testing_support::FileText(resources + "\\control_ids.h")}},
          "setup.rc", templates, error)) {
    std::fprintf(stderr, "win32_player: %s\n", error.c_str());
    return 2;
  }
  platform::automation::Script script;
  if (!script.open(argv[2], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return platform::kExitScriptFailed;
  }
  // The program starts in its own folder, as from the setup medium.
  std::string program = argv[3];
  std::string folder = platform::base::FolderOfPath(program);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &process)) {
    std::fprintf(stderr, "win32_player: cannot start %s (error %lu)\n", program.c_str(),
                 static_cast<unsigned long>(GetLastError()));
    return 2;
  }
  wine_player::Player player(process, templates);
  return player.play(script);
}
