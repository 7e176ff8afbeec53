// The pieces a fuzz target takes from its input: the input cut at zero bytes,
// and a small number from a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The input cut into `count` texts at its first zero bytes; missing ones are
// empty.
inline std::vector<std::string> Pieces(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> pieces(count);
  size_t piece = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && piece + 1 < count) {
      ++piece;
    } else {
      pieces[piece] += char(data[i]);
    }
  }
  return pieces;
}

}  // namespace fuzz
