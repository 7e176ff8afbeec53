#include "platform/fs/machine_ini.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/path.h"
#include "platform/base/profile_document.h"
#include "platform/base/text.h"
#include "platform/fs/file_system.h"
#include "platform/fs/virtual_path.h"

namespace platform::fs {
namespace {

using base::NamesEqual;
using base::ProfileDocument;

// Every section of machine.ini and its keys; [drives] has one key per drive letter.
struct Section {
  const char* name;
  std::vector<const char*> keys;
};

const std::vector<Section>& Sections() {
  static const std::vector<Section> kSections = {
      {"drives", {}},
      {"system", {"windows", "system", "path", "program", "cwd", "programs", "codepage"}},
      {"display", {"screen"}},
      {"faults", {"deny", "readonly", "full", "no-template"}},
  };
  return kSections;
}

template <typename Names>
std::string Listed(const Names& names, const char* before, const char* after) {
  std::string text;
  for (const auto& name : names) {
    text += (text.empty() ? "" : ", ") + std::string(before) + name + after;
  }
  return text;
}

bool IsDriveLetter(std::string_view name) {
  return name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
}

bool IsKnownKey(const Section& section, std::string_view key) {
  if (section.keys.empty()) return IsDriveLetter(key);
  for (const char* known : section.keys) {
    if (NamesEqual(key, known)) return true;
  }
  return false;
}

std::string SectionNames() {
  std::vector<std::string> names;
  for (const Section& section : Sections()) names.push_back(section.name);
  return Listed(names, "[", "]");
}

std::string KeysOf(const Section& section) {
  if (section.keys.empty()) return "its keys are the drive letters a to z";
  return "its keys are " + Listed(section.keys, "", "");
}

// Checks the lines of machine.ini one by one: each is a comment, a known
// section's header, or one of its keys, and no section or key comes twice
// (only the first would count).
class LayoutCheck {
 public:
  bool line(std::string_view body, std::string& error) {
    if (body.empty() || body.front() == ';') return true;
    base::ProfileLine read = base::ReadProfileLine(body);
    if (read.kind == base::ProfileLine::kHeader) return header(std::string(read.name), error);
    std::string shown(body);
    if (read.kind != base::ProfileLine::kKey) {
      error = "machine.ini: the line \"" + shown + "\" is neither a [section] nor a key=value";
      return false;
    }
    return key(std::string(read.name), shown, error);
  }

 private:
  bool header(const std::string& name, std::string& error) {
    section_ = nullptr;
    for (const Section& known : Sections()) {
      if (NamesEqual(name, known.name)) section_ = &known;
    }
    if (!section_) {
      error = "machine.ini: [" + name + "] is not a section of a machine; the sections are " +
              SectionNames();
      return false;
    }
    if (!seen_.insert("[" + base::FoldedName(name) + "]").second) {
      error = "machine.ini: [" + name + "] comes twice; only the first would count";
      return false;
    }
    return true;
  }

  bool key(const std::string& name, const std::string& shown, std::string& error) {
    if (!section_) {
      error = "machine.ini: " + shown + " comes before any [section]";
      return false;
    }
    std::string where = "[" + std::string(section_->name) + "] ";
    if (!IsKnownKey(*section_, name)) {
      error = "machine.ini: " + where + shown + " is not a key of [" + section_->name + "]; " +
              KeysOf(*section_);
      return false;
    }
    if (!seen_.insert(where + base::FoldedName(name)).second) {
      error = "machine.ini: " + where + shown + " comes twice; only the first would count";
      return false;
    }
    return true;
  }

  const Section* section_ = nullptr;
  std::set<std::string> seen_;  // "[system]" and "[system] cwd", folded
};

bool CheckLayout(std::string_view text, std::string& error) {
  if (text.substr(0, base::kUtf8Mark.size()) == base::kUtf8Mark) {
    text.remove_prefix(base::kUtf8Mark.size());
  }
  LayoutCheck check;
  size_t at = 0;
  for (base::TextLine raw; base::NextTextLine(text, at, raw);) {
    if (!check.line(base::TrimBlanks(raw.body), error)) return false;
  }
  return true;
}

bool ParseDriveType(const std::string& word, DriveType& type) {
  static const struct {
    const char* word;
    DriveType type;
  } kTypes[] = {{"fixed", DriveType::Fixed},
                {"removable", DriveType::Removable},
                {"cdrom", DriveType::CdRom},
                {"remote", DriveType::Remote},
                {"ramdisk", DriveType::RamDisk}};
  for (const auto& entry : kTypes) {
    if (NamesEqual(word, entry.word)) {
      type = entry.type;
      return true;
    }
  }
  return false;
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ';')) {
    std::string_view trimmed = base::TrimBlanks(item);
    if (!trimmed.empty()) items.emplace_back(trimmed);
  }
  return items;
}

bool ReadDrives(const ProfileDocument& ini, Machine& machine, std::string& error) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    auto word = ini.value("drives", std::string(1, letter));
    if (!word || word->empty()) continue;
    if (!ParseDriveType(*word, machine.drive(letter).type)) {
      error = "machine.ini: [drives] " + std::string(1, letter) + "=" + *word +
              " is not one of fixed, removable, cdrom, remote, ramdisk";
      return false;
    }
  }
  return true;
}

bool ReadScreen(const ProfileDocument& ini, Machine& machine, std::string& error) {
  auto screen = ini.value("display", "screen");
  if (!screen || screen->empty()) return true;
  int width = 0, height = 0;
  char extra = 0;
  if (std::sscanf(screen->c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width < 320 ||
      height < 200 || width > 10000 || height > 10000) {
    error = "machine.ini: [display] screen=" + *screen +
            " is not WIDTHxHEIGHT (from 320x200 to 10000x10000)";
    return false;
  }
  machine.screen.width = width;
  machine.screen.height = height;
  machine.screen.given = true;
  return true;
}

bool ReadCodePage(const std::string& value, Machine& machine, std::string& error) {
  if (value.empty()) return true;
  bool digits = value.size() < 6;
  for (char c : value) digits = digits && c >= '0' && c <= '9';
  if (!digits || !base::IsKnownCodePage(std::stoi(value))) {
    std::vector<std::string> known;
    for (int codePage : base::kCodePages) known.push_back(std::to_string(codePage));
    error = "machine.ini: [system] codepage=" + value +
            " is not a code page the layer supports: " + Listed(known, "", "");
    return false;
  }
  machine.codePage = std::stoi(value);
  return true;
}

bool ReadSystem(const ProfileDocument& ini, const std::string& executablePath, Machine& machine,
                std::string& error) {
  auto get = [&](const char* key) { return ini.value("system", key).value_or(""); };
  if (!get("windows").empty()) machine.windowsDir = get("windows");
  machine.systemDir = get("system").empty() ? machine.windowsDir + "\\SYSTEM" : get("system");
  machine.path = get("path");
  machine.program = get("program");
  if (machine.program.empty()) machine.program = VirtualPathOfHost(machine, executablePath);
  machine.cwd = get("cwd");
  machine.programs =
      get("programs").empty() ? machine.windowsDir + "\\Start Menu\\Programs" : get("programs");
  if (machine.cwd.empty() && !machine.program.empty())
    machine.cwd = base::FolderOfPath(machine.program);
  return ReadCodePage(get("codepage"), machine, error);
}

void ReadFaults(const ProfileDocument& ini, Machine& machine) {
  machine.deny = SplitList(ini.value("faults", "deny").value_or(""));
  machine.readonly = SplitList(ini.value("faults", "readonly").value_or(""));
  machine.full = SplitList(ini.value("faults", "full").value_or(""));
  machine.screen.deniedTemplates = SplitList(ini.value("faults", "no-template").value_or(""));
}

// A path the machine gives and the setting it comes from.
struct SettingPath {
  const char* section;
  const char* key;
  std::string path;
  // The folder must be on a drive the machine has. The program's path may
  // name a drive that is gone, and PATH entries may too, as on Windows.
  bool onDrive = true;
  std::string setting() const { return "[" + std::string(section) + "] " + key; }
};

std::vector<SettingPath> MachinePaths(const Machine& machine) {
  std::vector<SettingPath> paths = {{"system", "windows", machine.windowsDir},
                                    {"system", "system", machine.systemDir},
                                    {"system", "program", machine.program, false},
                                    {"system", "cwd", machine.cwd},
                                    {"system", "programs", machine.programs}};
  for (const std::string& entry : SplitList(machine.path)) {
    paths.push_back({"system", "path", entry, false});
  }
  for (const auto& [key, list] :
       {std::pair<const char*, const std::vector<std::string>&>{"deny", machine.deny},
        {"readonly", machine.readonly},
        {"full", machine.full}}) {
    for (const std::string& entry : list) paths.push_back({"faults", key, entry});
  }
  return paths;
}

// No path the machine gives may be longer than Windows' paths: 259 characters.
bool PathsFit(const Machine& machine, std::string& error) {
  constexpr size_t kMaxPath = 259;
  for (const SettingPath& given : MachinePaths(machine)) {
    if (given.path.size() > kMaxPath) {
      error = "machine.ini: " + given.setting() + "=" + given.path.substr(0, 40) + "... is " +
              std::to_string(given.path.size()) + " characters long; a path holds at most 259";
      return false;
    }
  }
  return true;
}

std::string DriveLetters(const Machine& machine) {
  std::vector<std::string> letters;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (machine.findDrive(letter)->type != DriveType::None) letters.push_back({letter, ':'});
  }
  return letters.empty() ? "none" : Listed(letters, "", "");
}

bool IsFullPath(const std::string& path, int codePage) {
  VirtualPath full;
  DWORD failure = 0;
  return path.size() >= 3 && IsDriveLetter(path.substr(0, 1)) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/') && MakeFullPath(path, "C:\\", full, failure, codePage);
}

// Each path that machine.ini gives is a full one ("c:\WINDOWS"), most on a
// drive that the machine has; the defaults need no drive until they are used.
bool PathsOnDrives(const ProfileDocument& ini, const Machine& machine, std::string& error) {
  for (const SettingPath& given : MachinePaths(machine)) {
    if (ini.value(given.section, given.key).value_or("").empty()) continue;
    std::string shown = "machine.ini: " + given.setting() + "=" + given.path;
    if (!IsFullPath(given.path, machine.codePage)) {
      error = shown + " is not a full path from a drive's root, such as c:\\WINDOWS";
      return false;
    }
    if (given.onDrive && machine.findDrive(given.path[0])->type == DriveType::None) {
      error = shown + " is on drive " + given.path.substr(0, 2) +
              ", which the machine does not have (its drives: " + DriveLetters(machine) + ")";
      return false;
    }
  }
  return true;
}

// The current directory at start is a folder on a drive with a disk.
bool StartDirectoryExists(Machine& machine, std::string& error) {
  std::string shown = "machine.ini: [system] cwd=" + machine.cwd;
  const Drive* drive = machine.findDrive(machine.cwd[0]);
  if (drive && drive->type != DriveType::None && drive->hostPath.empty()) {
    error = shown + " is on drive " + machine.cwd.substr(0, 2) + ", which has no disk";
    return false;
  }
  FileSystem files(machine);
  Resolved resolved;
  DWORD failure = 0;
  if (!files.resolve(machine.cwd, resolved, failure) || !resolved.exists || !resolved.isDirectory) {
    error = shown + " is not a folder on the machine";
    return false;
  }
  return true;
}

}  // namespace

bool ReadMachineIni(const std::string& text, const std::string& executablePath, Machine& machine,
                    std::string& error) {
  if (!CheckLayout(text, error)) return false;
  ProfileDocument ini = ProfileDocument::parse(text);
  if (!ReadDrives(ini, machine, error) || !ReadScreen(ini, machine, error) ||
      !ReadSystem(ini, executablePath, machine, error)) {
    return false;
  }
  ReadFaults(ini, machine);
  if (!PathsFit(machine, error) || !PathsOnDrives(ini, machine, error)) return false;
  // A given start directory must exist; the default is the program's own folder.
  return ini.value("system", "cwd").value_or("").empty() || StartDirectoryExists(machine, error);
}

}  // namespace platform::fs
