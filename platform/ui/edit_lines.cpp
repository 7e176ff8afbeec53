#include "platform/ui/edit_lines.h"

namespace platform::ui {

std::vector<EditLine> EditLines(const std::string& text) {
  std::vector<EditLine> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back({start, end - start});
  }
  lines.push_back({start, text.size() - start});
  return lines;
}

int EditPageLines(int controlHeight, bool horizontalBar) {
  constexpr int kBorders = 4, kBarHeight = 16;
  int height = controlHeight - kBorders - (horizontalBar ? kBarHeight : 0);
  return height > kEditLineHeight ? height / kEditLineHeight : 1;
}

int LineOfOffset(const std::string& text, size_t offset) {
  int line = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos && at < offset; at += 2) {
    ++line;
  }
  return line;
}

}  // namespace platform::ui
