// A VS_VERSIONINFO resource as Windows reads it: the fixed version numbers
// and the strings of its first string table.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace release {

struct VersionInfo {
  std::array<uint16_t, 4> fileVersion{};  // major, minor, build, revision
  std::array<uint16_t, 4> productVersion{};
  std::string stringTable;  // its language and code page, as "040904B0"
  std::map<std::string, std::string> strings;
};

// Nullopt when the bytes are no version resource.
std::optional<VersionInfo> ParseVersionInfo(const std::string& bytes);

}  // namespace release
