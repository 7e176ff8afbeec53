#include "tests/release/version_info.h"

#include <vector>

#include "tests/release/little_endian.h"

namespace release {
namespace {

constexpr uint32_t kFixedSignature = 0xFEEF04BD;  // VS_FIXEDFILEINFO.dwSignature

size_t Aligned(size_t at) { return (at + 3) & ~size_t(3); }

// One block of the resource: wLength, wValueLength, wType, a UTF-16 key, then
// the value and the children, each on a 32-bit boundary.
struct Block {
  std::string key;
  std::string value;  // the raw bytes
  std::vector<Block> children;
};

// UTF-16 text from `at` up to its terminating zero or `end`; the strings of
// the release are ASCII, and anything else reads as '?'.
std::string Utf16(const std::string& bytes, size_t at, size_t end, size_t* after) {
  std::string text;
  for (; at + 2 <= end; at += 2) {
    uint32_t unit = LittleEndian(bytes, at, 2);
    if (unit == 0) {
      at += 2;
      break;
    }
    text += unit < 0x80 ? char(unit) : '?';
  }
  *after = at;
  return text;
}

std::optional<Block> ReadBlock(const std::string& bytes, size_t at, size_t limit) {
  size_t length = LittleEndian(bytes, at, 2);
  size_t end = at + length;
  if (length < 6 || end > limit) return std::nullopt;
  size_t valueLength = LittleEndian(bytes, at + 2, 2);
  bool text = LittleEndian(bytes, at + 4, 2) == 1;  // wValueLength counts UTF-16 units then
  Block block;
  size_t after = 0;
  block.key = Utf16(bytes, at + 6, end, &after);
  size_t value = Aligned(after);
  size_t valueEnd = std::min(end, value + (text ? valueLength * 2 : valueLength));
  if (value < valueEnd) block.value = bytes.substr(value, valueEnd - value);
  for (size_t child = Aligned(valueEnd); child < end; child = Aligned(child)) {
    std::optional<Block> inner = ReadBlock(bytes, child, end);
    if (!inner) return std::nullopt;
    child += LittleEndian(bytes, child, 2);
    block.children.push_back(std::move(*inner));
  }
  return block;
}

std::array<uint16_t, 4> VersionOf(uint32_t high, uint32_t low) {
  return {uint16_t(high >> 16), uint16_t(high), uint16_t(low >> 16), uint16_t(low)};
}

}  // namespace

std::optional<VersionInfo> ParseVersionInfo(const std::string& bytes) {
  std::optional<Block> root = ReadBlock(bytes, 0, bytes.size());
  if (!root || root->key != "VS_VERSION_INFO" ||
      LittleEndian(root->value, 0, 4) != kFixedSignature) {
    return std::nullopt;
  }
  VersionInfo info;
  info.fileVersion = VersionOf(LittleEndian(root->value, 8, 4), LittleEndian(root->value, 12, 4));
  info.productVersion =
      VersionOf(LittleEndian(root->value, 16, 4), LittleEndian(root->value, 20, 4));
  for (const Block& child : root->children) {
    if (child.key != "StringFileInfo" || child.children.empty()) continue;
    const Block& table = child.children.front();
    info.stringTable = table.key;
    for (const Block& string : table.children) {
      size_t after = 0;
      info.strings[string.key] = Utf16(string.value, 0, string.value.size(), &after);
    }
  }
  return info;
}

}  // namespace release
