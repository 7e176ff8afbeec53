#include "tests/e2e/wine_run.h"

#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/base/text.h"
#include "platform/fs/machine.h"
#include "tests/e2e/full_disk.h"
#include "tests/e2e/host_modes.h"
#include "tests/e2e/scenario_run.h"
#include "tests/e2e/wine_command.h"
#include "tests/e2e/wine_prefix.h"
#include "tests/e2e/x_server.h"
#include "tests/release/hidden_dialog.h"
#include "tests/support/file_text.h"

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
  if (!scenario.env.empty()) {
    std::string names;
    for (const auto& [name, value] : scenario.env) names += (names.empty() ? "" : ", ") + name;
    return "it sets the layer's own environment (" + names +
           "), which the program on Windows has no use for";
  }
  if (!machine.full.empty() && geteuid() != 0) {
    return "a full disk is a small file system mounted over its folder, which needs root";
  }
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
// The holder of `--- holding` is built beside the player.
struct StagedTools {
  fs::path player;
  fs::path holder;
  fs::path resources;
};

StagedTools StageTools(const WineOptions& options) {
  fs::path tools = fs::absolute(options.work) / "tools";
  StagedTools staged{tools / "win32_player.exe", tools / "hold_file.exe", tools / "resources"};
  fs::create_directories(staged.resources);
  OpenToOthers(fs::absolute(options.work), staged.resources);
  fs::copy_file(options.player, staged.player, fs::copy_options::overwrite_existing);
  fs::path holder = options.player.parent_path() / "hold_file.exe";
  if (fs::exists(holder)) {
    fs::copy_file(holder, staged.holder, fs::copy_options::overwrite_existing);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(options.resources)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), staged.resources / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
  return staged;
}

// The wine user must reach the player, the templates and the scenario's
// folder: every folder above the work folder must let others in.
void RequireReachable(const WineSession& wine, const StagedTools& tools,
                      const WineFolders& folders) {
  for (const fs::path& path : {tools.player, tools.resources / "setup.rc", folders.root}) {
    if (wine.asUser("test -r " + Quote(path.string())) != 0) {
      throw std::runtime_error("the user wine runs as cannot read " + path.string() +
                               ": every folder above it must let others in (chmod o+x)");
    }
  }
}

// Whether a CD image of the set-up puts a file at the program's place.
bool ImageHoldsProgram(const ScenarioFile& file, const Scenario& scenario) {
  const VirtualPath& program = *file.program;
  auto holds = [&](const SetupItem& item) {
    return item.kind == SetupItem::Kind::kImage && item.path.drive == program.drive &&
           item.path.parts.size() < program.parts.size() &&
           std::equal(item.path.parts.begin(), item.path.parts.end(), program.parts.begin(),
                      [](const std::string& a, const std::string& b) { return NamesEqual(a, b); });
  };
  return std::any_of(file.setup.begin(), file.setup.end(), holds) ||
         std::any_of(scenario.setup.begin(), scenario.setup.end(), holds);
}

// Puts the program at its place on the machine: where a CD image holds one
// there, the image's own Setup.EXE (the release as it ships), else the build
// under test. With [faults] no-template it is a copy whose named dialogs
// cannot be found, which is how such a fault looks on Windows.
void PlaceProgram(const ScenarioFile& file, const Scenario& scenario, const Machine& machine,
                  const WineFolders& folders, const WineOptions& options) {
  fs::path programHost = HostOf(*file.program, folders);
  fs::create_directories(programHost.parent_path());
  bool fromImage = ImageHoldsProgram(file, scenario) && fs::exists(programHost);
  if (!fromImage) fs::copy_file(options.program, programHost, fs::copy_options::overwrite_existing);
  std::string error;
  const std::vector<std::string>& hidden = machine.screen.deniedTemplates;
  if (!hidden.empty() && !release::HideDialogs(programHost, programHost, hidden, &error)) {
    throw std::runtime_error("cannot hide the dialogs of [faults] no-template: " + error);
  }
}

// Makes the prefix from the template and puts the machine and the program in
// it, owned by the wine user, with the machine's read-only media and faults.
void PrepareWine(const ScenarioFile& file, const Scenario& scenario, const Machine& machine,
                 const WineFolders& folders, const WineSession& wine, const WineOptions& options) {
  RequireReachable(wine, StageTools(options), folders);
  if (Shell("DISPLAY=" + Quote(wine.display()) + " " + Quote(options.prefixScript.string()) + " " +
            Quote((fs::absolute(options.work) / "template").string()) + " " +
            Quote(folders.prefix().string())) != 0) {
    throw std::runtime_error("cannot make a wine prefix in " + folders.prefix().string());
  }
  PlaceProgram(file, scenario, machine, folders, options);
  FurnishPrefix(machine, folders, wine);
  wine.own(folders.root);
  std::string fault = ApplyModes(machine, folders);
  if (!fault.empty()) throw std::runtime_error(fault);
}

// The shell command that has the player start the program and play the
// script; `drives` tells it where each drive's folder is.
std::string PlayerCommand(const ScenarioFile& file, const fs::path& script,
                          const fs::path& evidence, const std::string& drives,
                          const WineSession& wine, const WineOptions& options) {
  StagedTools tools = StageTools(options);
  return "timeout -s KILL " + std::to_string(options.timeoutSeconds) + " env " +
         wine.wine(
             Quote(WinePath(tools.player)) + " " + Quote(WinePath(tools.resources)) + " " +
                 Quote(WinePath(script)) + " " + Quote(ShellPath(*file.program)),
             "PLAYER_DRIVES=" + Quote(drives) + " PLAYER_EVIDENCE=" + Quote(WinePath(evidence)));
}

// The run's exit status, standard error and files.
std::vector<std::string> CheckRun(const Run& run, int status, const fs::path& err,
                                  const WineFolders& folders) {
  std::vector<std::string> failures;
  std::string errText = testing_support::FileText(err);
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

// Starts the scenario's holders in the session, each holding its file as
// another program of the same wine session; "" once each says it holds it.
std::string StartHolders(const Scenario& scenario, size_t run, const WineFolders& folders,
                         const WineSession& wine, const WineOptions& options) {
  StagedTools tools = StageTools(options);
  for (size_t index = 0; index < scenario.held.size(); ++index) {
    if (!fs::exists(tools.holder))
      return "no " + tools.holder.filename().string() + " beside the player";
    fs::path said = folders.root / runFileName("holder-" + std::to_string(index + 1), run);
    std::string path = ShellPath(scenario.held[index]);
    Shell(wine.wine(Quote(WinePath(tools.holder)) + " " + Quote(path)) + " > " +
          Quote(said.string()) + " 2>&1 &");
    bool held = false;
    for (int look = 0; look < 300 && !held; ++look) {
      // Wine may say something of its own first, such as a working directory
      // it cannot enter: the holder's word is a line of its own.
      held = ("\n" + testing_support::FileText(said)).find("\nheld ") != std::string::npos;
      if (!held) usleep(100000);
    }
    if (!held)
      return "the holder of " + path + " did not hold it: " + testing_support::FileText(said);
  }
  return "";
}

// One run: the player plays the run's script over the program, or where wine
// departs from Windows, the script that gives wine's answer.
std::vector<std::string> PlayRun(const ScenarioFile& file, const Scenario& scenario, size_t index,
                                 const std::string& drives, const WineFolders& folders,
                                 const WineSession& wine, const WineOptions& options) {
  const Run& run = scenario.runs[index];
  std::string notHeld = StartHolders(scenario, index, folders, wine, options);
  if (!notHeld.empty()) {
    wine.stop();
    return {notHeld};
  }
  fs::path script = folders.root / runFileName("script", index);
  fs::path out = folders.root / runFileName("stdout", index);
  fs::path err = folders.root / runFileName("stderr", index);
  try {
    writeFile(script, run.wineDeparts.empty() ? run.script : run.wineScript);
  } catch (const std::exception& fault) {
    return {fault.what()};
  }
  // A failed line leaves the screen and its windows beside the run's output.
  fs::path evidence = folders.root / runFileName("failure", index);
  evidence.replace_extension();
  std::string command = PlayerCommand(file, script, evidence, drives, wine, options) + " > " +
                        Quote(out.string()) + " 2> " + Quote(err.string());
  int status = std::system(command.c_str());
  wine.stop();
  std::vector<std::string> failures = CheckRun(run, status, err, folders);
  fs::path screen = evidence.string() + "-screen.bmp";
  if (!failures.empty() && fs::exists(screen)) {
    failures.push_back("the screen and its windows when the script failed: " + screen.string() +
                       ", " + evidence.string() + "-windows.txt");
  }
  return failures;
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
    outcome.layerOnly =
        "the layer refuses this machine at start, and Windows has no such "
        "settings to refuse: " +
        error;
    return outcome;
  }
  outcome.layerOnly = LayerOnlyReason(file, scenario, machine);
  if (!outcome.layerOnly.empty()) return outcome;
  VirtualScreen screen(machine.screen.width, machine.screen.height, folders.root / "xvfb.txt");
  if (screen.display().empty()) {
    outcome.failures.push_back(screen.error());
    return outcome;
  }
  WineSession wine(folders.prefix(), folders.home(), screen.display(), options.userScript);
  std::string drives;
  try {
    PrepareWine(file, scenario, machine, folders, wine, options);
    drives = DriveFolders(machine);
  } catch (const std::exception& fault) {
    outcome.failures.push_back(std::string("cannot set up the wine run: ") + fault.what());
    return outcome;
  }
  std::vector<std::unique_ptr<FullDisk>> fullDisks;
  for (size_t index = 0; index < machine.full.size(); ++index) {
    std::optional<VirtualPath> path = parseVirtualPath(machine.full[index]);
    fullDisks.push_back(std::make_unique<FullDisk>(
        path ? HostOf(*path, folders) : fs::path(),
        folders.root / ("full-disk-" + std::to_string(index + 1)), wine.uid()));
    if (!fullDisks.back()->error().empty()) {
      outcome.failures.push_back("[faults] full=" + machine.full[index] + ": " +
                                 fullDisks.back()->error());
      return outcome;
    }
  }
  for (size_t index = 0; index < scenario.runs.size(); ++index) {
    if (!scenario.runs[index].wineDeparts.empty()) {
      outcome.departures.push_back(runLabel(scenario, index) + scenario.runs[index].wineDeparts);
    }
    for (const std::string& failure :
         PlayRun(file, scenario, index, drives, folders, wine, options)) {
      outcome.failures.push_back(runLabel(scenario, index) + failure);
    }
  }
  // The full disks go once no process of the session holds a file there.
  wine.stop();
  return outcome;
}

}  // namespace e2e
