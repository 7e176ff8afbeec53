// A rectangle in pixels, as the windows and the scripts give it.
#pragma once

namespace platform::base {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};

}  // namespace platform::base
