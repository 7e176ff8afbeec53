#include "tests/release/pe_image.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <fstream>

#include "tests/release/little_endian.h"
#include "tests/support/file_text.h"

namespace release {
namespace {

constexpr uint32_t kSignatureOffset = 0x3C;  // e_lfanew of the MS-DOS header
constexpr uint32_t kCoffHeaderSize = 20;
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kSymbolSize = 18;
constexpr uint32_t kResourceDirectory = 2;  // IMAGE_DIRECTORY_ENTRY_RESOURCE
constexpr uint32_t kHighBit = 0x80000000u;

}  // namespace

std::optional<PeImage> PeImage::Read(const std::filesystem::path& path, std::string* error) {
  std::optional<std::string> bytes = testing_support::ReadFileText(path);
  if (!bytes) {
    *error = "cannot read " + path.string();
    return std::nullopt;
  }
  PeImage image;
  image.bytes_ = std::move(*bytes);
  if (!image.parse(error)) return std::nullopt;
  return image;
}

bool PeImage::parse(std::string* error) {
  uint32_t pe = LittleEndian(bytes_, kSignatureOffset, 4);
  if (bytes_.compare(0, 2, "MZ") != 0 || bytes_.compare(pe, 4, std::string("PE\0\0", 4)) != 0) {
    *error = "not a PE file";
    return false;
  }
  uint32_t coff = pe + 4;
  uint32_t sectionCount = LittleEndian(bytes_, coff + 2, 2);
  symbolTable_ = LittleEndian(bytes_, coff + 8, 4);
  symbolCount_ = LittleEndian(bytes_, coff + 12, 4);
  uint32_t optional = coff + kCoffHeaderSize;
  uint32_t optionalSize = LittleEndian(bytes_, coff + 16, 2);
  // PE32 (0x10B) and PE32+ (0x20B) differ in where the data directories start.
  uint32_t magic = LittleEndian(bytes_, optional, 2);
  uint32_t directories = optional + (magic == 0x20B ? 112 : 96);
  if (magic != 0x10B && magic != 0x20B) {
    *error = "unknown optional header";
    return false;
  }
  resourceRva_ = LittleEndian(bytes_, directories + 8 * kResourceDirectory, 4);
  for (uint32_t index = 0; index < sectionCount; ++index) {
    uint32_t at = optional + optionalSize + index * kSectionHeaderSize;
    if (at + kSectionHeaderSize > bytes_.size()) {
      *error = "section table cut short";
      return false;
    }
    sections_.push_back({sectionName(&bytes_[at]), LittleEndian(bytes_, at + 12, 4),
                         LittleEndian(bytes_, at + 8, 4), LittleEndian(bytes_, at + 20, 4),
                         LittleEndian(bytes_, at + 16, 4)});
  }
  return true;
}

// An eight-byte name, or "/N": offset N into the string table that follows
// the symbol table.
std::string PeImage::sectionName(const char raw[8]) const {
  std::string name(raw, strnlen(raw, 8));
  if (name.size() < 2 || name[0] != '/' || symbolTable_ == 0) return name;
  uint64_t at = uint64_t(symbolTable_) + uint64_t(symbolCount_) * kSymbolSize +
                std::strtoul(name.c_str() + 1, nullptr, 10);
  if (at >= bytes_.size()) return name;
  return std::string(bytes_.c_str() + at, strnlen(bytes_.c_str() + at, bytes_.size() - at));
}

std::optional<uint32_t> PeImage::fileOffset(uint32_t rva) const {
  for (const PeSection& section : sections_) {
    if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize) {
      return section.rawOffset + (rva - section.virtualAddress);
    }
  }
  return std::nullopt;
}

// The offset field of a resource directory's entry for a numeric `id` (a
// subdirectory when its high bit is set, else a data entry), both relative to
// the resource section's start; without an id, its first entry.
std::optional<uint32_t> PeImage::entryFor(uint32_t directory, std::optional<uint16_t> id) const {
  std::optional<uint32_t> base = fileOffset(resourceRva_);
  if (!base) return std::nullopt;
  uint32_t at = *base + directory;
  uint32_t count = LittleEndian(bytes_, at + 12, 2) + LittleEndian(bytes_, at + 14, 2);
  for (uint32_t index = 0; index < count; ++index) {
    uint32_t entry = at + 16 + index * 8;
    uint32_t name = LittleEndian(bytes_, entry, 4);
    if (!id || name == *id) return LittleEndian(bytes_, entry + 4, 4);
  }
  return std::nullopt;
}

std::vector<uint32_t> PeImage::namedEntries(uint32_t directory) const {
  std::vector<uint32_t> entries;
  std::optional<uint32_t> base = fileOffset(resourceRva_);
  if (!base) return entries;
  uint32_t at = *base + directory;
  uint32_t count = LittleEndian(bytes_, at + 12, 2);  // named entries come first
  for (uint32_t index = 0; index < count; ++index) entries.push_back(at + 16 + index * 8);
  return entries;
}

// A named entry's name: a count of UTF-16 units, then the units; the names
// the resource compiler writes are ASCII.
std::string PeImage::entryName(uint32_t entry) const {
  uint32_t at = *fileOffset(resourceRva_) + (LittleEndian(bytes_, entry, 4) & ~kHighBit);
  std::string name;
  for (uint32_t index = 0, length = LittleEndian(bytes_, at, 2); index < length; ++index) {
    name += char(LittleEndian(bytes_, at + 2 + 2 * index, 2));
  }
  return name;
}

std::vector<std::string> PeImage::resourceNames(uint16_t type) const {
  std::vector<std::string> names;
  std::optional<uint32_t> directory = resourceRva_ ? entryFor(0, type) : std::nullopt;
  if (!directory || !(*directory & kHighBit)) return names;
  for (uint32_t entry : namedEntries(*directory & ~kHighBit)) names.push_back(entryName(entry));
  return names;
}

bool PeImage::renameResource(uint16_t type, const std::string& name, const std::string& newName,
                             std::string* error) {
  std::optional<uint32_t> directory = resourceRva_ ? entryFor(0, type) : std::nullopt;
  if (!directory || !(*directory & kHighBit)) {
    *error = "no resources of type " + std::to_string(type);
    return false;
  }
  std::vector<uint32_t> entries = namedEntries(*directory & ~kHighBit);
  auto named = std::find_if(entries.begin(), entries.end(),
                            [&](uint32_t entry) { return entryName(entry) == name; });
  if (named == entries.end() || newName.size() != name.size()) {
    *error = named == entries.end() ? "no resource named " + name : "the new name's length differs";
    return false;
  }
  uint32_t at = *fileOffset(resourceRva_) + (LittleEndian(bytes_, *named, 4) & ~kHighBit);
  for (size_t index = 0; index < newName.size(); ++index) {
    bytes_[at + 2 + 2 * index] = newName[index];
    bytes_[at + 3 + 2 * index] = 0;
  }
  // The loader searches the names by halving: they must stay in order.
  std::vector<std::pair<std::string, std::string>> sorted;
  for (uint32_t entry : entries) sorted.push_back({entryName(entry), bytes_.substr(entry, 8)});
  std::sort(sorted.begin(), sorted.end());
  for (size_t index = 0; index < entries.size(); ++index) {
    bytes_.replace(entries[index], 8, sorted[index].second);
  }
  return true;
}

bool PeImage::write(const std::filesystem::path& path, std::string* error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes_.data(), std::streamsize(bytes_.size()));
  out.close();
  if (!out) *error = "cannot write " + path.string();
  return bool(out);
}

std::optional<std::string> PeImage::resource(uint16_t type, uint16_t id) const {
  if (resourceRva_ == 0) return std::nullopt;
  // Three levels: type, name, language.
  std::optional<uint32_t> names = entryFor(0, type);
  if (!names || !(*names & kHighBit)) return std::nullopt;
  std::optional<uint32_t> languages = entryFor(*names & ~kHighBit, id);
  if (!languages || !(*languages & kHighBit)) return std::nullopt;
  std::optional<uint32_t> leaf = entryFor(*languages & ~kHighBit, std::nullopt);
  if (!leaf || (*leaf & kHighBit)) return std::nullopt;
  uint32_t entry = *fileOffset(resourceRva_) + *leaf;  // IMAGE_RESOURCE_DATA_ENTRY
  std::optional<uint32_t> data = fileOffset(LittleEndian(bytes_, entry, 4));
  uint32_t size = LittleEndian(bytes_, entry + 4, 4);
  if (!data || uint64_t(*data) + size > bytes_.size()) return std::nullopt;
  return bytes_.substr(*data, size);
}

}  // namespace release
