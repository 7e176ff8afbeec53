#include "tests/e2e/wine_prefix.h"

#include <cctype>
#include <vector>

#include "tests/e2e/host_modes.h"
#include "tests/e2e/scenario_run.h"

namespace e2e {
namespace fs = std::filesystem;
using platform::fs::DriveType;
using platform::fs::Machine;

namespace {

std::string Lowered(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The host entry below `base`, each component matched without regard to case.
// A folder that cannot be listed is an error: a name in another case would
// make a second entry beside the one wine finds.
fs::path MatchingCase(const fs::path& base, const std::vector<std::string>& parts) {
  fs::path host = base;
  for (const std::string& part : parts) {
    fs::path found = host / part;
    if (fs::is_directory(fs::symlink_status(host))) {
      for (const fs::directory_entry& entry : fs::directory_iterator(host)) {
        if (Lowered(entry.path().filename().string()) == Lowered(part)) found = entry.path();
      }
    }
    host = found;
  }
  return host;
}

char LetterOf(int index) { return char('a' + index); }

// Copies the layer's drive c: into wine's, folder by folder. A file already
// there is replaced, not written through: it may be shared with the template.
void MergeDriveC(const fs::path& from, const fs::path& driveC,
                 const std::vector<std::string>& parts = {}) {
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    std::vector<std::string> inner = parts;
    inner.push_back(entry.path().filename().string());
    fs::path target = MatchingCase(driveC, inner);
    if (entry.is_directory()) {
      fs::create_directories(target);
      MergeDriveC(entry.path(), driveC, inner);
    } else {
      fs::remove(target);
      fs::copy_file(entry.path(), target);
    }
  }
}

// Wine brings browsers of its own; a scenario's machine has only its own.
void RemoveWineBrowsers(const fs::path& prefix) {
  std::vector<fs::path> browsers;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix / "drive_c")) {
    std::string name = Lowered(entry.path().filename().string());
    if (entry.is_regular_file() && (name == "iexplore.exe" || name == "netscape.exe")) {
      browsers.push_back(entry.path());
    }
  }
  for (const fs::path& browser : browsers) fs::remove(browser);
}

const char* WineDriveType(DriveType type) {
  switch (type) {
    case DriveType::Removable:
      return "floppy";
    case DriveType::CdRom:
      return "cdrom";
    case DriveType::Remote:
      return "network";
    case DriveType::RamDisk:
      return "ramdisk";
    default:
      return "hd";
  }
}

// A string value of a .reg file.
std::string RegString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The drives' types, and the current user's Programs folder in both keys
// that the shell reads; wine's z: (the host's root) becomes a CD-ROM so that
// the search passes it over.
std::string Registry(const Machine& machine) {
  std::string reg = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives]\n\"z:\"=\"cdrom\"\n";
  for (int index = 0; index < 26; ++index) {
    if (machine.drives[index].hostPath.empty()) continue;
    reg += "\"" + std::string(1, LetterOf(index)) +
           ":\"=" + RegString(WineDriveType(machine.drives[index].type)) + "\n";
  }
  const char* kExplorer =
      "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
  for (const char* key : {"User Shell Folders", "Shell Folders"}) {
    reg += "\n[" + std::string(kExplorer) + "\\" + key +
           "]\n\"Programs\"=" + RegString(machine.programs) + "\n";
  }
  return reg;
}

fs::path DriveFolder(const Machine& machine, int index) {
  return fs::canonical(machine.drives[index].hostPath);
}

// Wine's Windows directory is the machine's (the runner plays only machines
// whose Windows directory is c:\windows): where the machine's has no Fonts
// folder, wine's goes too, and wine's dialogs take a font from the host.
void DropFontsTheMachineLacks(const Machine& machine, const WineFolders& folders) {
  constexpr int kDriveC = 'c' - 'a';
  if (machine.drives[kDriveC].hostPath.empty()) return;
  if (fs::is_directory(MatchingCase(DriveFolder(machine, kDriveC), {"windows", "Fonts"}))) return;
  fs::remove_all(MatchingCase(folders.prefix() / "drive_c", {"windows", "Fonts"}));
}

}  // namespace

fs::path HostOf(const VirtualPath& path, const WineFolders& folders) {
  if (path.drive == 'c') return MatchingCase(folders.prefix() / "drive_c", path.parts);
  return MatchingCase(folders.machine() / ("drive_" + std::string(1, path.drive)), path.parts);
}

void FurnishPrefix(const Machine& machine, const WineFolders& folders, const WineSession& wine) {
  RemoveWineBrowsers(folders.prefix());
  for (int index = 0; index < 26; ++index) {
    if (machine.drives[index].hostPath.empty()) continue;
    fs::path drive = DriveFolder(machine, index);
    if (LetterOf(index) == 'c') {
      MergeDriveC(drive, folders.prefix() / "drive_c");
    } else {
      fs::path link = folders.prefix() / "dosdevices" / (std::string(1, LetterOf(index)) + ":");
      fs::remove(link);
      fs::create_directory_symlink(drive, link);
    }
  }
  DropFontsTheMachineLacks(machine, folders);
  writeFile(folders.root / "machine.reg", Registry(machine));
  wine.quietly("regedit /S " + Quote(WinePath(folders.root / "machine.reg")));
  // The drives' types are read when wine's services start: they start again.
  wine.stop();
  wine.server("-w");
}

std::string ApplyModes(const Machine& machine, const WineFolders& folders) {
  for (int index = 0; index < 26; ++index) {
    const platform::fs::Drive& drive = machine.drives[index];
    if (drive.type == DriveType::CdRom && !drive.hostPath.empty()) {
      MakeReadOnly(DriveFolder(machine, index));
    }
  }
  struct Fault {
    const char* key;
    const std::vector<std::string>& paths;
    void (*apply)(const fs::path&);
  };
  for (const Fault& fault :
       {Fault{"deny", machine.deny, Deny}, Fault{"readonly", machine.readonly, MakeReadOnly}}) {
    for (const std::string& text : fault.paths) {
      std::optional<VirtualPath> path = parseVirtualPath(text);
      fs::path host = path ? HostOf(*path, folders) : fs::path();
      if (!path || !fs::exists(fs::symlink_status(host))) {
        return std::string("[faults] ") + fault.key + "=" + text +
               " names nothing that wine's drives have";
      }
      fault.apply(host);
    }
  }
  return "";
}

std::string DriveFolders(const Machine& machine) {
  std::string list;
  for (int index = 0; index < 26; ++index) {
    if (machine.drives[index].hostPath.empty() || LetterOf(index) == 'c') continue;
    list += (list.empty() ? "" : ";") + std::string(1, LetterOf(index)) + "=" +
            WinePath(DriveFolder(machine, index));
  }
  return list;
}

}  // namespace e2e
