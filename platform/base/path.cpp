#include "platform/base/path.h"

namespace platform::base {

std::string FolderOfPath(std::string_view path) {
  size_t separator = path.find_last_of("\\/");
  if (separator == std::string_view::npos) return "";
  bool root = separator == 2 && path[1] == ':';
  return std::string(path.substr(0, root ? 3 : separator));
}

std::string_view FinalComponent(std::string_view path) {
  size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') joined += '\\';
  return joined += name;
}

}  // namespace platform::base
