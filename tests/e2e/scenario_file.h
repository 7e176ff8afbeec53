// Reads the text of a scenario file: a shared machine set-up followed by
// scenarios, each with its automation script and the expected outcome.
// tests/scenarios/README.md describes the format.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The folder of the source tree, in which `copy`, `image`, `same-as` and
// `script-file` name their files.
#ifndef SCENARIO_SOURCE_ROOT
#define SCENARIO_SOURCE_ROOT "."
#endif

namespace e2e {

// A path on one of the machine's drives, such as d:\SETUP\Setup.EXE.
struct VirtualPath {
  char drive = 0;                  // lower case
  std::vector<std::string> parts;  // components, case as written
  std::string text;                // as written, for messages
};

// Parses "x:", "x:\a\b" or "x:/a/b"; rejects relative paths and "." or "..".
std::optional<VirtualPath> parseVirtualPath(const std::string& text);

// One step of building the machine, applied in file order.
struct SetupItem {
  enum class Kind { kDrive, kDir, kFile, kCopy, kImage };
  Kind kind = Kind::kDrive;
  VirtualPath path;  // just the drive for kDrive
  // kFile: the bytes to write; kCopy: the folder to copy, kImage: the CD image
  // to extract, each a path in the source tree.
  std::string content;
};

// What a run must leave behind at a path.
struct FileCheck {
  enum class Kind {
    kLines,          // a file with the given lines
    kProfileValues,  // an initialization file whose sections named in `lines` read back as
                     // they give them, the same keys in the same order with the same values
    kSameAs,         // a file with the bytes of the source tree's file `sameAs`
    kAbsent,         // nothing at all
    kWritable,       // a file that is not read-only: its owner may write it on the host
  };
  Kind kind = Kind::kLines;
  VirtualPath path;
  std::vector<std::string> lines;
  std::string sameAs;
};

// One run of the program; a scenario's later runs start on the machine as the
// earlier ones left it.
struct Run {
  int line = 0;  // of the scenario's header for the first run, else of its "--- run"
  std::string script;
  std::string scriptFile;  // the script's file in the source tree, read by the runner
  // Where wine departs from Windows' documented behaviour and the program's
  // run differs with it: the script wine plays instead, giving wine's answer,
  // and why.
  std::string wineScript;
  std::string wineDeparts;
  int exitStatus = 0;
  std::optional<std::vector<std::string>> transcript;
  std::vector<std::string> stderrLines;  // each must occur in stderr
  std::vector<FileCheck> files;          // checked after this run
};

struct Scenario {
  std::string name;
  int line = 0;                                          // of its "=== scenario" header
  std::optional<std::string> machine;                    // replaces the shared machine.ini
  std::vector<SetupItem> setup;                          // after the shared items
  std::vector<std::pair<std::string, std::string>> env;  // empty value: unset
  std::vector<Run> runs;                                 // at least one
  std::string layerOnly;  // why it is not played on wine; empty: it is
  // Files another program holds open, sharing nothing, from before the
  // first run to after the last, as a running browser holds its plug-in.
  std::vector<VirtualPath> held;
};

struct ScenarioFile {
  std::optional<std::string> machine;  // machine.ini text; none: no file
  std::vector<SetupItem> setup;
  std::optional<VirtualPath> program;  // where the program is placed
  std::vector<Scenario> scenarios;
};

struct ParseError {
  int line = 0;
  std::string message;
};

struct ParseResult {
  ScenarioFile file;
  std::optional<ParseError> error;  // set: the file is unusable
};

ParseResult parseScenarioFile(const std::string& text);

// The name a scenario is registered under as a test ("-" becomes "_").
std::string testNameOf(const std::string& scenarioName);

}  // namespace e2e
