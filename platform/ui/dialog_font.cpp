#include "platform/ui/dialog_font.h"

#include <sstream>

#include "platform/base/text.h"

namespace platform::ui {
namespace {

// The widths of characters 0x20 to 0xFF, from the face's 8-point bitmap font.
constexpr unsigned char kWidths[224] = {
    3,  3, 5, 7, 6, 8, 6,  2,  3, 3,  4, 6, 3,  3, 3, 5,  // 0x20
    6,  6, 6, 6, 6, 6, 6,  6,  6, 6,  3, 3, 6,  6, 6, 6,  // 0x30
    11, 7, 7, 7, 8, 7, 6,  8,  8, 3,  5, 7, 6,  9, 8, 8,  // 0x40
    7,  8, 8, 7, 7, 8, 7,  11, 7, 7,  7, 3, 5,  3, 6, 6,  // 0x50
    3,  6, 6, 6, 6, 6, 3,  6,  6, 2,  2, 6, 2,  8, 6, 6,  // 0x60
    6,  6, 3, 5, 3, 6, 6,  8,  5, 5,  5, 4, 2,  4, 7, 3,  // 0x70
    6,  3, 3, 3, 5, 6, 5,  5,  3, 11, 7, 6, 10, 3, 7, 3,  // 0x80
    3,  3, 3, 4, 4, 6, 5,  6,  3, 9,  5, 6, 10, 3, 5, 7,  // 0x90
    3,  3, 6, 6, 6, 6, 2,  6,  3, 9,  4, 6, 6,  3, 8, 6,  // 0xA0
    4,  6, 3, 3, 3, 6, 6,  3,  3, 3,  4, 6, 8,  8, 8, 6,  // 0xB0
    7,  7, 7, 7, 7, 7, 10, 7,  7, 7,  7, 7, 3,  3, 3, 3,  // 0xC0
    8,  8, 8, 8, 8, 8, 8,  6,  8, 8,  8, 8, 8,  7, 7, 6,  // 0xD0
    6,  6, 6, 6, 6, 6, 10, 6,  6, 6,  6, 6, 2,  4, 4, 4,  // 0xE0
    6,  6, 6, 6, 6, 6, 6,  6,  6, 6,  6, 6, 6,  5, 6, 5,  // 0xF0
};
constexpr unsigned char kDefaultCharacter = 0x81;

}  // namespace

bool IsDialogFont(const FontInfo& font) {
  constexpr int kNextCell = 16;
  bool eightPoint = font.height < 0
                        ? -font.height >= kDialogFontAscent && -font.height < kNextCell - 3
                        : font.height >= kDialogFontHeight && font.height < kNextCell;
  return eightPoint && base::NamesEqual(font.face, "MS Sans Serif") && font.weight < 600 &&
         !font.italic;
}

int DialogCharWidth(unsigned char c) { return kWidths[(c < 0x20 ? kDefaultCharacter : c) - 0x20]; }

int DialogTextWidth(const std::string& text) {
  int width = 0;
  for (char c : text) width += DialogCharWidth(static_cast<unsigned char>(c));
  return width;
}

std::vector<std::string> BreakDialogText(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
      size_t space = paragraph.find(' ', start);
      bool last = space == std::string::npos;
      std::string word = paragraph.substr(start, last ? std::string::npos : space - start);
      std::string longer = line.empty() ? word : line + " " + word;
      // A line goes on while it and the space after it fit.
      if (!line.empty() && DialogTextWidth(longer) + (last ? 0 : DialogCharWidth(' ')) > width) {
        lines.push_back(line + " ");
        longer = word;
      }
      line = longer;
      if (last) break;
      start = space + 1;
    }
    lines.push_back(line);
  }
  if (lines.empty()) lines.push_back("");
  return lines;
}

}  // namespace platform::ui
