// A whole file read into a string, byte for byte (no line-end translation on
// Windows), for the tools and, through tests/support/file_text.h, the tests.
// Header-only, so that a tool stays one source and the tests built for
// Windows need no library of ours.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace tools {

// The file's bytes, or nothing when it cannot be opened or read.
inline std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace tools
