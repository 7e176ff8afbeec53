// Little-endian fields of the Windows file formats the release checks read.
#pragma once

#include <cstdint>
#include <string>

namespace release {

// The `size`-byte field at `at`; a field past the end reads as 0, which no
// check accepts.
inline uint32_t LittleEndian(const std::string& bytes, uint64_t at, int size) {
  if (at + size > bytes.size()) return 0;
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace release
