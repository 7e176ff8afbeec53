#include "tools/medium/medium_files.h"

#include <system_error>

#include "platform/base/text.h"
#include "platform/fs/virtual_path.h"

namespace medium {
namespace {

namespace stdfs = std::filesystem;

// The entry of the folder whose name equals `name` without regard to case.
stdfs::path FindEntry(const stdfs::path& folder, const std::string& name) {
  std::error_code error;
  if (stdfs::exists(folder / name, error)) return folder / name;
  for (const stdfs::directory_entry& entry : stdfs::directory_iterator(folder, error)) {
    if (platform::base::NamesEqual(entry.path().filename().string(), name)) return entry.path();
  }
  return {};
}

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9, with any extension, name
// devices on Windows, in every folder.
bool IsDeviceName(const std::string& name) {
  std::string stem = platform::base::FoldedName(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

stdfs::path FindOnMedium(const stdfs::path& folder, const std::string& name, std::string& why) {
  stdfs::path at = folder;
  int depth = 0;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    std::string part =
        name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? name.size() + 1 : end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (depth == 0) {
        why = "it leads out of the medium folder";
        return {};
      }
      --depth;
      at = at.parent_path();
      continue;
    }
    if (!platform::fs::IsWindowsName(part, 1252)) {
      why = "Windows can have no file of that name";
      return {};
    }
    at = FindEntry(at, part);
    if (at.empty()) {
      why = "it is not on the medium";
      return {};
    }
    ++depth;
  }
  std::error_code error;
  if (depth == 0 || !stdfs::is_regular_file(at, error)) {
    why = depth == 0 ? "it names the medium folder, not a file" : "it is a folder, not a file";
    return {};
  }
  return at;
}

std::string DestinationNameFault(const std::string& name) {
  if (name == "." || name == ".." || name.find_first_of("\\/:") != std::string::npos) {
    return "is not a plain file name (it holds \\, / or :, or is . or ..): the program does not "
           "make this copy";
  }
  if (!platform::fs::IsWindowsName(name, 1252)) {
    return "holds a character Windows allows in no file name (* ? \" < > | or a control "
           "character)";
  }
  if (IsDeviceName(name)) return "is the name of a device on Windows, not of a file";
  if (name.back() == '.' || name.back() == ' ') {
    return "ends in a dot or a space, which Windows drops from a file name";
  }
  return "";
}

}  // namespace medium
