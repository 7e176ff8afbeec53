// Runs a scenario on real Win32: the Windows build of the program in a wine
// prefix made from the scenario's machine, under an X server of the machine's
// screen size, played by the Win32 player from outside the program's process,
// with wine run as an ordinary user.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/scenario_file.h"

namespace e2e {

struct WineOptions {
  std::filesystem::path program;       // build-win/Setup.EXE
  std::filesystem::path player;        // build-win/win32_player.exe
  std::filesystem::path resources;     // the folder of setup.rc and control_ids.h
  std::filesystem::path work;          // the booted prefix lives in <work>/template
  std::filesystem::path prefixScript;  // tests/wine/fresh_prefix.sh
  std::filesystem::path userScript;    // tests/wine/wine_user.sh
  int timeoutSeconds = 120;
};

struct WineOutcome {
  std::string layerOnly;              // set: the scenario was not played, for this reason
  std::vector<std::string> failures;  // one message per failed check
  // Where a run played wine's own answer (`--- wine-script`), and why.
  std::vector<std::string> departures;
};

// Plays every run in turn on one machine, unless the scenario needs what only
// the layer has.
WineOutcome runScenarioOnWine(const ScenarioFile& file, const std::string& fileStem,
                              const Scenario& scenario, const WineOptions& options);

}  // namespace e2e
