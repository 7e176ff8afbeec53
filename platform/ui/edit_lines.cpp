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

int LineOfOffset(const std::string& text, size_t offset) {
  int line = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos && at < offset; at += 2) {
    ++line;
  }
  return line;
}

}  // namespace platform::ui
