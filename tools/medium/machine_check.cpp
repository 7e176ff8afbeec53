#include "tools/medium/machine_check.h"

#include "platform/fs/file_system.h"
#include "platform/fs/machine.h"

namespace medium {
namespace {

struct NeededFolder {
  std::string path;
  const char* what;     // what the folder is
  const char* without;  // what the program does without it
};

}  // namespace

void CheckMachine(const std::string& prefix, std::vector<Fault>& faults) {
  platform::fs::Machine machine;
  std::string error;
  if (!platform::fs::LoadMachine(prefix, "", machine, error)) {
    faults.push_back(Fault{prefix, 0, "", error});
    return;
  }
  platform::fs::FileSystem files(machine);
  const NeededFolder kNeeded[] = {
      {"c:\\", "drive c:",
       "the data directory c:\\iscii_plugin_data cannot be made, and nothing is copied into it"},
      {machine.windowsDir, "the Windows directory",
       "the manifest cannot be copied there, and the language page offers no language"},
      {machine.windowsDir + "\\Fonts", "the Fonts folder", "no font is installed"},
      {machine.programs, "the Start menu's Programs folder",
       "the program group cannot be made, and the tool's entry is not installed"},
  };
  for (const NeededFolder& folder : kNeeded) {
    platform::fs::Resolved resolved;
    DWORD ignored = 0;
    if (files.resolve(folder.path, resolved, ignored) && resolved.exists && resolved.isDirectory) {
      continue;
    }
    faults.push_back(Fault{prefix, 0, "",
                           std::string(folder.what) + " " + folder.path +
                               " is not on the machine: " + folder.without});
  }
}

}  // namespace medium
