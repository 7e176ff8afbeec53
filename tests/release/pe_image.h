// What the release checks read from a Windows executable (PE) file: its
// sections by their full names, whether it still has a symbol table, and its
// resources by type and identifier.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace release {

struct PeSection {
  std::string name;  // a long name ("/4") read from the string table
  uint32_t virtualAddress = 0;
  uint32_t virtualSize = 0;
  uint32_t rawOffset = 0;
  uint32_t rawSize = 0;
};

class PeImage {
 public:
  // The file's image, or nullopt with `error` saying why it is not one.
  static std::optional<PeImage> Read(const std::filesystem::path& path, std::string* error);

  const std::vector<PeSection>& sections() const { return sections_; }
  // Where the COFF symbol table starts in the file; 0 when there is none.
  uint32_t symbolTableOffset() const { return symbolTable_; }
  // The bytes of resource `id` of `type` (numeric, as RT_VERSION = 16), in
  // its first language; nullopt when there is none.
  std::optional<std::string> resource(uint16_t type, uint16_t id) const;

 private:
  bool parse(std::string* error);
  std::string sectionName(const char raw[8]) const;
  std::optional<uint32_t> fileOffset(uint32_t rva) const;
  std::optional<uint32_t> entryFor(uint32_t directory, std::optional<uint16_t> id) const;

  std::string bytes_;
  std::vector<PeSection> sections_;
  uint32_t symbolTable_ = 0;
  uint32_t symbolCount_ = 0;
  uint32_t resourceRva_ = 0;  // 0: no resources
};

}  // namespace release
