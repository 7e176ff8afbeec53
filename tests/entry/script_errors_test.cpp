// A bad script line is caught when the script is read, before any window:
// the message names the line, what its command takes and what was found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/program_process.h"

namespace {

constexpr int kExitScriptFailed = 125;

const char kCommands[] =
    "the commands are dialog, messagebox, browser, expect-text, expect-checked, expect-list, "
    "expect-selected, expect-focus, expect-icon, expect-rect, expect-window, click, select, type, "
    "key, close, answer, browse, eject, screenshot";
const char kTemplates[] =
    "(MAINDLG, SELECTLANGS, SELECTBROWSE, SEARCHING, SEARCHCOMMON, INSTALLFILES, INFOHELP)";

struct BadLine {
  const char* text;
  std::string message;  // after "setup: script line 3: "
};

const BadLine kBadLines[] = {
    {"clik 12", std::string("unknown command \"clik\"; ") + kCommands},
    {"\"quoted\" first", std::string("a line must start with a command; ") + kCommands},
    {"click ten", "wrong arguments for click; expected click ID, found click ten"},
    {"click 12 13", "wrong arguments for click; expected click ID, found click 12 13"},
    {"expect-checked 12 yes",
     "wrong arguments for expect-checked; expected expect-checked ID 0|1, found expect-checked "
     "12 yes"},
    {"expect-rect 12 1 2 3",
     "wrong arguments for expect-rect; expected expect-rect ID X Y W H, found expect-rect 12 1 2 "
     "3"},
    {"key ctrl-x",
     "wrong arguments for key; expected key "
     "enter|escape|tab|shift-tab|space|backspace|delete|up|down|left|right|home|end|page-up|"
     "page-down|alt-X|X, found key ctrl-x"},
    {"expect-icon stop",
     "wrong arguments for expect-icon; expected expect-icon "
     "error|question|exclamation|information|none, found expect-icon stop"},
    {"browse nowhere",
     "wrong arguments for browse; expected browse \"PATH\" or browse cancel, found browse "
     "nowhere"},
    {"eject cd", "wrong arguments for eject; expected eject X, found eject cd"},
    {"messagebox \"open",
     "a string has no closing quote; expected messagebox \"CAPTION\" \"TEXT\", found messagebox "
     "\"open"},
    {"type 4 \"\\t\"", "unknown escape \\t; expected type ID \"TEXT\", found type 4 \"\\t\""},
    {"dialog SELECTLANG", std::string("SELECTLANG is not a dialog template of the program ") +
                              kTemplates + "; expected dialog NAME, found dialog SELECTLANG"},
    {"expect-text INSTALLFILE:1 \"x\"",
     std::string("INSTALLFILE is not a dialog template of the program ") + kTemplates +
         "; expected expect-text ID \"TEXT\", found expect-text INSTALLFILE:1 \"x\""},
};

TEST(ScriptErrors, ABadLineStopsTheScriptBeforeAnyWindow) {
  testing_support::DemoMachine demo("script_errors_test");
  std::string script = (demo.prefix() / "script.txt").string();
  std::string transcript = (demo.prefix() / "transcript.txt").string();
  for (const BadLine& bad : kBadLines) {
    SCOPED_TRACE(bad.text);
    std::ofstream(script) << "dialog SELECTLANGS\n  click 12  # Devanagari\n" << bad.text << "\n";
    std::filesystem::remove(transcript);
    std::vector<std::string> environment = demo.environment();
    environment.insert(
        environment.end(),
        {"SETUP_SCRIPT=" + script, "SETUP_TRANSCRIPT=" + transcript, "SETUP_SHOW_WINDOWS=1"});
    testing_support::ProcessResult result = demo.run(environment);
    EXPECT_EQ(result.exitCode, kExitScriptFailed);
    EXPECT_EQ(result.err, "setup: script line 3: " + bad.message + "\n");
    EXPECT_EQ(result.out, "");                              // no window came on the screen
    EXPECT_EQ(std::filesystem::file_size(transcript), 0u);  // nothing happened
  }
}

}  // namespace
