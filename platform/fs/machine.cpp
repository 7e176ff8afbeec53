#include "platform/fs/machine.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/base/file_kind.h"
#include "platform/base/text.h"
#include "platform/fs/descriptor.h"
#include "platform/fs/host_files.h"
#include "platform/fs/machine_ini.h"

namespace platform::fs {
namespace {

int DriveIndex(char letter) {
  char lower = base::FoldCase(letter);
  return (lower >= 'a' && lower <= 'z') ? lower - 'a' : -1;
}

// The link's target as written, for messages.
std::string LinkText(const std::string& path) {
  char target[PATH_MAX];
  ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, size_t(length)) : "";
}

// machine.ini's text; none at all is a machine without settings. Anything
// but a regular file that can be read is refused: a FIFO would hold the
// start, and a folder or a link that leads nowhere is no machine.ini.
bool ReadMachineIniFile(const std::string& path, std::string& text, std::string& error) {
  struct stat info = {};
  if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) return true;
  std::string shown = "the machine prefix's machine.ini";
  Descriptor file = OpenRegularFile(path);
  if (file.isOpen() && ReadOpenFile(file.get(), text)) return true;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = shown + " is " + base::KindOfEntry(info.st_mode) + ", not a file that can be read";
  } else if (S_ISLNK(info.st_mode) && (errno == ELOOP || errno == ENOENT)) {
    error = shown + " is a link that leads to no file (" + LinkText(path) + ")";
  } else {
    error = shown + " cannot be read: " + std::strerror(errno);
  }
  return false;
}

// Every entry of dosdevices/ is a drive letter with a colon ("c:", any case)
// whose folder, or the folder its link names, exists: a drive with a disk,
// fixed unless machine.ini says otherwise.
bool ScanDosDevices(Machine& machine, std::string& error) {
  std::string folder = machine.prefix + "/dosdevices";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return true;  // a machine without drives
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name == "." || name == "..") continue;
    std::string path = folder + "/" + name;
    std::string shown = "the machine prefix's dosdevices/" + name;
    if (name.size() != 2 || name[1] != ':' || DriveIndex(name[0]) < 0) {
      error = shown + " is not a drive: its entries are drive letters with a colon, a: to z:";
      return false;
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      std::string link = LinkText(path);
      error =
          shown +
          (link.empty() ? " is not a folder" : " links to " + link + ", which is not a folder") +
          "; a drive's entry is its folder or a link to one";
      return false;
    }
    Drive& drive = machine.drive(name[0]);
    if (!drive.hostPath.empty()) {
      error = shown + " names drive " + std::string(1, base::FoldCase(name[0])) + ": a second time";
      return false;
    }
    drive.hostPath = path;
    drive.type = DriveType::Fixed;
  }
  return true;
}

}  // namespace

Drive& Machine::drive(char letter) { return drives[DriveIndex(letter)]; }

const Drive* Machine::findDrive(char letter) const {
  int index = DriveIndex(letter);
  return index < 0 ? nullptr : &drives[index];
}

bool Machine::eject(char letter) {
  int index = DriveIndex(letter);
  if (index < 0 || drives[index].type == DriveType::None) return false;
  drives[index].hostPath.clear();
  return true;
}

bool LoadMachine(const std::string& prefix, const std::string& executablePath, Machine& machine,
                 std::string& error) {
  struct stat info;
  if (prefix.empty()) {
    error = "SETUP_PREFIX is not set: it must name the machine prefix folder";
    return false;
  }
  if (stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = "the machine prefix " + prefix + " is not a folder";
    return false;
  }
  machine = Machine{};
  machine.prefix = prefix;
  std::string text;
  if (!ReadMachineIniFile(prefix + "/machine.ini", text, error)) return false;
  return ScanDosDevices(machine, error) && ReadMachineIni(text, executablePath, machine, error);
}

std::string VirtualPathOfHost(const Machine& machine, const std::string& hostPath) {
  char resolved[PATH_MAX];
  if (!realpath(hostPath.c_str(), resolved)) return "";
  std::string host = resolved;
  for (int index = 0; index < 26; ++index) {
    const Drive& drive = machine.drives[index];
    char root[PATH_MAX];
    if (drive.hostPath.empty() || !realpath(drive.hostPath.c_str(), root)) continue;
    std::string base = root;
    if (host.compare(0, base.size(), base) != 0) continue;
    if (host.size() > base.size() && host[base.size()] != '/') continue;
    std::string rest = host.substr(base.size());
    for (char& c : rest) {
      if (c == '/') c = '\\';
    }
    return std::string(1, char('A' + index)) + ":" + (rest.empty() ? "\\" : rest);
  }
  return "";
}

}  // namespace platform::fs
