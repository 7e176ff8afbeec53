#include "tests/e2e/wine_run.h"

#include <fstream>
#include <sstream>

#include "platform/base/text.h"
#include "platform/fs/machine.h"
#include "tests/e2e/host_modes.h"
#include "tests/e2e/scenario_run.h"
#include "tests/e2e/wine_command.h"
#include "tests/e2e/wine_prefix.h"
#include "tests/e2e/x_server.h"

namespace e2e {
namespace fs = std::filesystem;
namespace {

using platform::base::NamesEqual;
using platform::fs::Machine;

// Why a scenario can only run on the layer, or "" when it can run on wine.
// `machine` is its machine as the layer read it.
std::string LayerOnlyReason(const ScenarioFile& file, const Scenario& scenario,
                            const Machine& machine) {
  if (!scenario.layerOnly.empty()) return scenario.layerOnly;
  if (!file.program) return "the program is not on the machine";
  if (!scenario.env.empty()) return "it sets the layer's environment";
  if (!machine.noTemplate.empty()) return "templates that cannot be made are the layer's own fault";
  if (!machine.full.empty()) return "a full disk is the layer's own fault";
  if (!NamesEqual(machine.windowsDir, "c:\\windows")) {
    return "wine's Windows directory is c:\\windows";
  }
  return "";
}

// The program's path as the shell starts it: an upper-case drive letter.
std::string ShellPath(const VirtualPath& path) {
  std::string text =
      std::string(1, char(std::toupper(static_cast<unsigned char>(path.drive)))) + ":";
  for (const std::string& part : path.parts) text += "\\" + part;
  return text;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lets others through every folder from the work folder down to `folder`,
// whatever the umask made them.
void OpenToOthers(const fs::path& work, const fs::path& folder) {
  constexpr fs::perms kThrough = fs::perms::others_read | fs::perms::others_exec |
                                 fs::perms::group_read | fs::perms::group_exec;
  for (fs::path at = folder;; at = at.parent_path()) {
    fs::permissions(at, kThrough, fs::perm_options::add);
    if (at == work || at == at.parent_path()) break;
  }
}

// The player and the templates as the wine user reaches them: copied into the
// work folder, since the checkout may lie below a folder closed to others.
struct StagedTools {
  fs::path player;
  fs::path resources;
};

StagedTools StageTools(const WineOptions& options) {
  fs::path tools = fs::absolute(options.work) / "tools";
  StagedTools staged{tools / "win32_player.exe", tools / "resources"};
  fs::create_directories(staged.resources);
  OpenToOthers(fs::absolute(options.work), staged.resources);
  fs::copy_file(options.player, staged.player, fs::copy_options::update_existing);
  for (const fs::directory_entry& entry : fs::directory_iterator(options.resources)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), staged.resources / entry.path().filename(),
                    fs::copy_options::update_existing);
    }
  }
  return staged;
}

// The wine user must reach the player, the templates and the scenario's
// folder: every folder above the work folder must let others in.
void RequireReachable(const WineSession& wine, const StagedTools& tools,
                      const WineFolders& folders) {
  for (const fs::path& path : {tools.player, tools.resources / "setup.rc", folders.root}) {
    if (wine.quietly("test -r " + Quote(path.string())) != 0) {
      throw std::runtime_error("the user wine runs as cannot read " + path.string() +
                               ": every folder above it must let others in (chmod o+x)");
    }
  }
}

// Makes the prefix from the template and puts the machine and the program in
// it, owned by the wine user, with the machine's read-only media and faults.
void PrepareWine(const ScenarioFile& file, const Machine& machine, const WineFolders& folders,
                 const WineSession& wine, const WineOptions& options) {
  RequireReachable(wine, StageTools(options), folders);
  if (Shell("DISPLAY=" + Quote(wine.display()) + " " + Quote(options.prefixScript.string()) + " " +
            Quote((fs::absolute(options.work) / "template").string()) + " " +
            Quote(folders.prefix().string())) != 0) {
    throw std::runtime_error("cannot make a wine prefix in " + folders.prefix().string());
  }
  fs::path programHost = HostOf(*file.program, folders);
  fs::create_directories(programHost.parent_path());
  fs::copy_file(options.program, programHost, fs::copy_options::overwrite_existing);
  FurnishPrefix(machine, folders, wine);
  wine.own(folders.root);
  std::string fault = ApplyModes(machine, folders);
  if (!fault.empty()) throw std::runtime_error(fault);
}

// The shell command that has the player start the program and play the
// script; `drives` tells it where each drive's folder is.
std::string PlayerCommand(const ScenarioFile& file, const fs::path& script,
                          const std::string& drives, const WineSession& wine,
                          const WineOptions& options) {
  StagedTools tools = StageTools(options);
  return wine.command("timeout -s KILL " + std::to_string(options.timeoutSeconds) + " " + kWine +
                          " " + Quote(WinePath(tools.player)) + " " +
                          Quote(WinePath(tools.resources)) + " " + Quote(WinePath(script)) + " " +
                          Quote(ShellPath(*file.program)),
                      "PLAYER_DRIVES=" + Quote(drives));
}

// The run's exit status, standard error and files.
std::vector<std::string> CheckRun(const Run& run, int status, const fs::path& err,
                                  const WineFolders& folders) {
  std::vector<std::string> failures;
  std::string errText = ReadAll(err);
  checkExit(run, status, errText, failures);
  checkStderr(run, errText, failures);
  try {
    for (const FileCheck& check : run.files) {
      checkFile(check, HostOf(check.path, folders), failures);
    }
  } catch (const std::exception& fault) {
    failures.push_back(std::string("cannot check the files: ") + fault.what());
  }
  return failures;
}

// One run: the player plays the run's script over the program.
std::vector<std::string> PlayRun(const ScenarioFile& file, const Run& run, size_t index,
                                 const std::string& drives, const WineFolders& folders,
                                 const WineSession& wine, const WineOptions& options) {
  fs::path script = folders.root / runFileName("script", index);
  fs::path out = folders.root / runFileName("stdout", index);
  fs::path err = folders.root / runFileName("stderr", index);
  try {
    writeFile(script, run.script);
  } catch (const std::exception& fault) {
    return {fault.what()};
  }
  std::string command = PlayerCommand(file, script, drives, wine, options) + " > " +
                        Quote(out.string()) + " 2> " + Quote(err.string());
  int status = std::system(command.c_str());
  wine.stop();
  return CheckRun(run, status, err, folders);
}

}  // namespace

WineOutcome runScenarioOnWine(const ScenarioFile& file, const std::string& fileStem,
                              const Scenario& scenario, const WineOptions& options) {
  WineOutcome outcome;
  WineFolders folders{fs::absolute(options.work) / fileStem / scenario.name};
  Machine machine;
  std::string error;
  try {
    RemoveTree(folders.root);
    fs::create_directories(folders.root);
    OpenToOthers(fs::absolute(options.work), folders.root);
    buildMachine(file, scenario, folders.machine());
  } catch (const std::exception& fault) {
    outcome.failures.push_back(std::string("cannot set up the wine run: ") + fault.what());
    return outcome;
  }
  if (!platform::fs::LoadMachine(folders.machine().string(), "", machine, error)) {
    outcome.layerOnly = "the layer does not start on this machine: " + error;
    return outcome;
  }
  outcome.layerOnly = LayerOnlyReason(file, scenario, machine);
  if (!outcome.layerOnly.empty()) return outcome;
  VirtualScreen screen(machine.screenWidth, machine.screenHeight, folders.root / "xvfb.txt");
  if (screen.display().empty()) {
    outcome.failures.push_back(screen.error());
    return outcome;
  }
  WineSession wine(folders.prefix(), folders.home(), screen.display(), options.userScript);
  std::string drives;
  try {
    PrepareWine(file, machine, folders, wine, options);
    drives = DriveFolders(machine);
  } catch (const std::exception& fault) {
    wine.stop();
    outcome.failures.push_back(std::string("cannot set up the wine run: ") + fault.what());
    return outcome;
  }
  for (size_t index = 0; index < scenario.runs.size(); ++index) {
    for (const std::string& failure :
         PlayRun(file, scenario.runs[index], index, drives, folders, wine, options)) {
      outcome.failures.push_back(runLabel(scenario, index) + failure);
    }
  }
  return outcome;
}

}  // namespace e2e
