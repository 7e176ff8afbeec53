#include "platform/fs/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <utility>

#include "platform/base/text.h"
#include "platform/fs/directory_stream.h"
#include "platform/fs/virtual_path.h"

namespace platform::fs {
namespace {

// Attributes from the entry's type as the directory read reports it; only a
// link, or an entry of unknown type, costs a look of its own.
// Nothing for a FIFO, a device or a socket, which Windows never lists.
std::optional<ListedEntry> Examine(const std::string& directory, int folder, const dirent& raw) {
  ListedEntry entry;
  entry.name = raw.d_name;
  unsigned char type = raw.d_type;
  struct stat info;
  if (type == DT_UNKNOWN && fstatat(folder, raw.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
    type = S_ISDIR(info.st_mode)   ? DT_DIR
           : S_ISLNK(info.st_mode) ? DT_LNK
           : S_ISREG(info.st_mode) ? DT_REG
                                   : DT_FIFO;  // no file of a drive
  }
  if (type != DT_DIR && type != DT_LNK && type != DT_REG) return std::nullopt;
  entry.attributes = type == DT_DIR ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // A link to a folder is a folder link wherever it leads, as Windows lists
  // one; what it leads to off the drive is never opened.
  if (type == DT_LNK) {
    std::string path = directory + "/" + entry.name;
    bool toDirectory = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    entry.attributes = FILE_ATTRIBUTE_REPARSE_POINT | (toDirectory ? FILE_ATTRIBUTE_DIRECTORY : 0);
  }
  return entry;
}

bool List(const std::string& directory, DirectoryStream& stream, bool isRoot,
          std::string_view pattern, int codePage, std::vector<ListedEntry>& entries) {
  if (!stream.isOpen()) return false;
  entries.clear();
  std::vector<ListedEntry> dots;
  while (const dirent* raw = stream.next()) {
    std::string_view name = raw->d_name;
    bool dot = name == "." || name == "..";
    if ((dot && isRoot) || name.size() >= MAX_PATH || !MatchesDosPattern(name, pattern) ||
        (!dot && !IsWindowsName(raw->d_name, codePage))) {
      continue;
    }
    std::optional<ListedEntry> entry = Examine(directory, stream.descriptor(), *raw);
    if (!entry) continue;
    if (dot) entry->attributes = FILE_ATTRIBUTE_DIRECTORY;
    (dot ? dots : entries).push_back(std::move(*entry));
  }
  // "." before "..", both before every other entry.
  if (dots.size() == 2 && dots[0].name == "..") std::swap(dots[0], dots[1]);
  entries.insert(entries.begin(), dots.begin(), dots.end());
  return true;
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*" || pattern == "*.*") return true;  // a whole folder's listing
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || base::FoldCase(pattern[p]) == base::FoldCase(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool ListHostDirectory(const std::string& directory, bool isRoot, std::string_view pattern,
                       int codePage, std::vector<ListedEntry>& entries) {
  DirectoryStream stream(directory);
  return List(directory, stream, isRoot, pattern, codePage, entries);
}

bool ListHostDirectory(const std::string& directory, Descriptor folder, bool isRoot,
                       std::string_view pattern, int codePage, std::vector<ListedEntry>& entries) {
  DirectoryStream stream(std::move(folder));
  return List(directory, stream, isRoot, pattern, codePage, entries);
}

}  // namespace platform::fs
