// The layer's start-up: reads the machine prefix and the display settings,
// sets up the window system, then calls the program's WinMain and returns its
// result, as the C run-time's start-up does on Windows.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/model_screen.h"
#include "platform/automation/player.h"
#include "platform/automation/script.h"
#include "platform/base/exit_codes.h"
#include "platform/base/runtime.h"
#include "platform/base/text.h"
#include "platform/base/transcript.h"
#include "platform/display/fltk_display.h"
#include "platform/display/headless_display.h"
#include "platform/entry/module_resources.h"
#include "platform/entry/settings.h"
#include "platform/fs/file_system.h"
#include "platform/fs/machine.h"
#include "platform/profile/profile_cache.h"
#include "platform/ui/rc_reader.h"
#include "platform/ui/window_system.h"

namespace {

std::string ExecutablePath() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, size_t(length)) : "";
}

[[noreturn]] void Fail(int code, const std::string& message) {
  std::fprintf(stderr, "setup: %s\n", message.c_str());
  std::exit(code);
}

std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  return line;
}

std::vector<std::string> TemplateNames(const platform::ui::ResourceTable& resources) {
  std::vector<std::string> names;
  for (const auto& dialog : resources.dialogs()) names.push_back(dialog.name);
  return names;
}

// The templates that machine.ini's faults keep from being created are the program's own.
void CheckDeniedTemplates(const platform::fs::Machine& machine,
                          const std::vector<std::string>& templates) {
  for (const std::string& denied : machine.screen.deniedTemplates) {
    bool known = false;
    for (const std::string& name : templates) {
      known = known || platform::base::NamesEqual(denied, name);
    }
    if (known) continue;
    std::string all;
    for (const std::string& name : templates) all += (all.empty() ? "" : ", ") + name;
    Fail(platform::kExitBadMachine, "machine.ini: [faults] no-template=" + denied +
                                        " is not a dialog template of the program: " + all);
  }
}

std::unique_ptr<platform::ui::Display> MakeDisplay(const platform::entry::Settings& settings) {
  if (!settings.windowDisplay) {
    return std::make_unique<platform::display::HeadlessDisplay>(settings.showWindows ? stdout
                                                                                     : nullptr);
  }
  std::string error;
  if (!platform::display::FltkDisplay::Open(error)) Fail(platform::kExitBadMachine, error);
  return std::make_unique<platform::display::FltkDisplay>();
}

// The program's resources, whose dialog templates machine.ini's denied ones must name.
platform::ui::ResourceTable ReadResources(const platform::fs::Machine& machine) {
  platform::ui::ResourceTable resources;
  std::string error;
  if (!platform::ui::ReadResourceScript(platform::entry::ModuleResourceFiles(), "setup.rc",
                                        resources, error)) {
    Fail(platform::kExitBadMachine, "the program's resources: " + error);
  }
  CheckDeniedTemplates(machine, TemplateNames(resources));
  return resources;
}

void OpenTranscript(platform::base::Transcript& transcript, const std::string& path) {
  if (!path.empty() && !transcript.open(path)) {
    Fail(platform::kExitBadMachine,
         "SETUP_TRANSCRIPT=" + path + ": cannot write the transcript there");
  }
  platform::TheRuntime().transcript = &transcript;
}

// The script is read and checked whole before the program starts; a person
// at a terminal types it instead, at a prompt.
void OpenScript(platform::automation::Script& script, const platform::entry::Settings& settings,
                const platform::ui::ResourceTable& resources) {
  script.setTemplates(TemplateNames(resources));
  if (settings.prompt) script.setPrompt("setup> ");
  std::string error;
  if (!settings.script.empty() && !script.open(settings.script, error)) {
    Fail(platform::kExitScriptFailed, error);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace platform;
  // Everything the run depends on is read and checked before any window.
  entry::Settings settings;
  std::string error;
  if (!entry::ReadSettings(settings, error)) Fail(platform::kExitBadMachine, error);
  fs::Machine machine;
  if (!fs::LoadMachine(settings.prefix, ExecutablePath(), machine, error)) {
    Fail(platform::kExitBadMachine, error);
  }
  ui::ResourceTable resources = ReadResources(machine);
  base::Transcript transcript;
  OpenTranscript(transcript, settings.transcript);
  automation::Script script;
  OpenScript(script, settings, resources);

  fs::FileSystem files(machine);
  fs::SetFiles(&files);
  profile::ProfileCache profiles;
  TheRuntime().profiles = &profiles;
  std::unique_ptr<ui::Display> display = MakeDisplay(settings);
  // A machine that names no screen has the one the display shows it on.
  base::ScreenSettings& shown = machine.screen;
  if (!shown.given) display->screenSize(shown.width, shown.height);
  ui::WindowSystem windows(*display, shown.width, shown.height);
  ui::SetWindows(&windows);
  windows.setDeniedTemplates(shown.deniedTemplates);
  windows.resources() = std::move(resources);

  automation::ModelScreen screen(windows, machine);
  automation::Player player(script, screen);
  if (!settings.script.empty()) windows.setInput(&player);

  std::string commandLine = CommandLine(argc, argv);
  return WinMain(platform::ProgramInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
