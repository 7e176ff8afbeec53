// What the release checks read from a Windows executable (PE) file: its
// sections by their full names, whether it still has a symbol table, and its
// resources by type and identifier or name. A resource's name can be changed
// in a copy, so that the program no longer finds it by its old one.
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
  // The names of the named resources of `type` (as RT_DIALOG = 5), in the
  // order of the directory.
  std::vector<std::string> resourceNames(uint16_t type) const;
  // Gives resource `name` of `type` the name `newName`, of the same length,
  // and keeps the directory's names in the order the loader's search needs.
  bool renameResource(uint16_t type, const std::string& name, const std::string& newName,
                      std::string* error);
  bool write(const std::filesystem::path& path, std::string* error) const;

 private:
  bool parse(std::string* error);
  std::string sectionName(const char raw[8]) const;
  std::optional<uint32_t> fileOffset(uint32_t rva) const;
  std::optional<uint32_t> entryFor(uint32_t directory, std::optional<uint16_t> id) const;
  // The file offsets of a directory's named entries, and an entry's name.
  std::vector<uint32_t> namedEntries(uint32_t directory) const;
  std::string entryName(uint32_t entry) const;

  std::string bytes_;
  std::vector<PeSection> sections_;
  uint32_t symbolTable_ = 0;
  uint32_t symbolCount_ = 0;
  uint32_t resourceRva_ = 0;  // 0: no resources
};

}  // namespace release
