// Headless without a script, a person types the commands: at a terminal the
// program shows each window, prompts, answers help and show, and takes a bad
// line without ending; from a pipe a bad line ends the session as in a script.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/program_process.h"

namespace {

// The program with a pseudo-terminal as its standard input and output.
class Terminal {
 public:
  Terminal(const std::string& program, std::vector<std::string> environment) {
    std::vector<char*> variables;
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    child_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
      execve(program.c_str(), arguments, variables.data());
      _exit(127);
    }
  }
  ~Terminal() {
    if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size()));
  }

  // Reads until `text` comes after what earlier waits found; false after 10 s.
  bool waitFor(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      size_t found = screen_.find(text, seen_);
      if (found != std::string::npos) {
        seen_ = found + text.size();
        return true;
      }
      int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                         deadline - std::chrono::steady_clock::now())
                         .count());
      pollfd ready = {master_, POLLIN, 0};
      char buffer[4096];
      ssize_t got = 0;
      if (left <= 0 || poll(&ready, 1, left) <= 0 ||
          (got = read(master_, buffer, sizeof buffer)) <= 0) {
        return false;
      }
      screen_.append(buffer, size_t(got));
    }
  }

  int exitCode() {
    int status = 0;
    if (waitpid(child_, &status, 0) != child_ || !WIFEXITED(status)) return -1;
    child_ = -1;
    return WEXITSTATUS(status);
  }
  // The status as a shell gives it: the exit code, or 128 and the signal
  // that ended the program.
  int shellStatus() {
    int status = 0;
    if (waitpid(child_, &status, 0) != child_) return -1;
    child_ = -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
  const std::string& screen() const { return screen_; }

 private:
  pid_t child_ = -1;
  int master_ = -1;
  std::string screen_;
  size_t seen_ = 0;
};

TEST(Interactive, AtATerminalATypoIsSaidAndThePersonGoesOn) {
  testing_support::DemoMachine demo("interactive_test");
  Terminal terminal(demo.program().string(), demo.environment());
  EXPECT_TRUE(terminal.waitFor("+ dialog SELECTLANGS \"Browser Plugin Setup!\""));
  EXPECT_TRUE(terminal.waitFor("check box [ ] 12 \"Devanagari (Hindi, Marathi)\""));
  EXPECT_TRUE(terminal.waitFor("setup> "));
  terminal.type("clik 12\n");
  EXPECT_TRUE(terminal.waitFor("setup: line 1: unknown command \"clik\"; the commands are"));
  EXPECT_TRUE(terminal.waitFor("setup> "));
  terminal.type("click 99\n");
  EXPECT_TRUE(terminal.waitFor(
      "setup: line 2: expected control 99, found no control 99 in dialog SELECTLANGS"));
  EXPECT_TRUE(terminal.waitFor("setup> "));
  terminal.type("click 12\nclick 100\n");  // Devanagari, then OK: the browser page comes
  EXPECT_TRUE(terminal.waitFor("+ dialog SELECTBROWSE"));
  EXPECT_TRUE(terminal.waitFor("setup> "));
  terminal.type("\x04");  // Ctrl+D: the end of input
  EXPECT_TRUE(terminal.waitFor(
      "setup: script ended while the program waits for the user (dialog SELECTBROWSE)"));
  EXPECT_EQ(terminal.exitCode(), 124) << terminal.screen();
}

// `help` gives each action a person takes a line of its own, its form first.
const char* const kHelpLines[] = {
    "\n  click ID ",
    "\n  type ID \"TEXT\" ",
    "\n  select ID N ",
    "\n  answer yes|no|ok ",
    "\n  key enter|escape|tab|shift-tab|space|backspace|delete|up|down|left|right|home|end|"
    "page-up|page-down|alt-X|X ",
    "\n  browse \"PATH\" or browse cancel ",
    "\n  eject X ",
    "\n  close ",
    "\n  show ",
};

TEST(Interactive, HelpListsTheActionsAndShowPrintsTheActiveWindow) {
  testing_support::DemoMachine demo("interactive_help_test");
  Terminal terminal(demo.program().string(), demo.environment());
  ASSERT_TRUE(terminal.waitFor("setup> "));
  terminal.type("help\n");
  for (const char* line : kHelpLines) ASSERT_TRUE(terminal.waitFor(line)) << line;
  ASSERT_TRUE(terminal.waitFor("setup> "));
  terminal.type("click 14\nshow\n");  // Tamil ticked: the window shows it
  ASSERT_TRUE(terminal.waitFor("+ dialog SELECTLANGS"));
  ASSERT_TRUE(terminal.waitFor("check box [x] 14 \"Tamil\""));
  ASSERT_TRUE(terminal.waitFor("setup> "));
  // Untick, OK: the warning; when it goes, the page comes back and is printed again.
  terminal.type("click 14\nclick 100\n");
  ASSERT_TRUE(terminal.waitFor("+ messagebox \"Just a moment please...\""));
  ASSERT_TRUE(terminal.waitFor("setup> "));
  terminal.type("answer ok\n");
  ASSERT_TRUE(terminal.waitFor("+ dialog SELECTLANGS"));
  ASSERT_TRUE(terminal.waitFor("check box [ ] 14 \"Tamil\""));
  ASSERT_TRUE(terminal.waitFor("setup> "));
  terminal.type("\x04");
  EXPECT_EQ(terminal.exitCode(), 124) << terminal.screen();
}

// Shown windows print a text of several lines (the completion message, the
// readme) a line of text to a line, and a window active once more (the
// chooser after the folder browser) again, with what changed.
TEST(Interactive, ShownWindowsPrintTextsByLinesAndComeAgain) {
  testing_support::DemoMachine demo("interactive_lines_test");
  std::vector<std::string> environment = demo.environment();
  environment.push_back("SETUP_SCRIPT=" + std::string(SETUP_SOURCE_DIR) + "/samples/demo.script");
  environment.push_back("SETUP_SHOW_WINDOWS=1");
  testing_support::ProcessResult result = demo.run(environment);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  for (const char* shown : {
           "|     \"Installation Completed!\"\n"
           "|     \"ReadME file will be displayed now and we suggest you to read completely for "
           "Info. on how to use....\"\n",
           "|     \"ISCII browser plug-in: the demo medium\"\n"
           "|     \"======================================\"\n"
           "|     \"\"\n",
           "+ window \"Browse for Folder\"",
       }) {
    EXPECT_NE(result.out.find(shown), std::string::npos) << shown << "\n" << result.out;
  }
  size_t browser = result.out.find("+ window \"Browse for Folder\"");
  EXPECT_NE(result.out.find("+ dialog SEARCHCOMMON", browser), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("edit 4 \"C:\\\\Program Files\\\\Netscape\"", browser),
            std::string::npos)
      << result.out;
}

// Ctrl+C at the prompt ends the program as the interrupt ends any program:
// the shell's status is 130, which the exit-code table lists.
TEST(Interactive, CtrlCAtThePromptEndsTheProgramWith130) {
  testing_support::DemoMachine demo("interactive_interrupt_test");
  Terminal terminal(demo.program().string(), demo.environment());
  EXPECT_TRUE(terminal.waitFor("setup> "));
  terminal.type("\x03");
  EXPECT_EQ(terminal.shellStatus(), 130) << terminal.screen();
}

TEST(Interactive, FromAPipeABadLineEndsTheSessionAsInAScript) {
  testing_support::DemoMachine demo("interactive_pipe_test");
  testing_support::ProcessResult result = demo.run(demo.environment(), "clik 12\nclick 12\n");
  EXPECT_EQ(result.exitCode, 125);
  EXPECT_EQ(result.out, "");  // no prompt, no windows
  EXPECT_EQ(result.err.rfind("setup: script line 1: unknown command \"clik\";", 0), 0u)
      << result.err;
}

}  // namespace
