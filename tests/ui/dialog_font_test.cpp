// The dialog font: its widths are the classic bitmap face's, and text breaks
// into lines as DrawText breaks it.
#include "platform/ui/dialog_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_text.h"

namespace {

// The replacement of the classic face that Debian's fonts-wine carries: a
// 16-bit executable whose FONT resources are Windows 3 bitmap fonts.
constexpr const char* kFaceFile = "/usr/share/wine/fonts/sserife.fon";

int Word(const std::string& bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// The fonts of a .fon file's FONT resources (type 0x8008 in its resource table).
std::vector<std::string> FontsIn(const std::string& file) {
  std::vector<std::string> fonts;
  size_t header = size_t(Word(file, 0x3C));
  size_t table = header + size_t(Word(file, header + 0x24));
  int shift = Word(file, table);
  for (size_t at = table + 2; Word(file, at) != 0;) {
    int type = Word(file, at), count = Word(file, at + 2);
    at += 8;
    for (int i = 0; i < count; ++i, at += 12) {
      size_t offset = size_t(Word(file, at)) << shift, length = size_t(Word(file, at + 2)) << shift;
      if (type == 0x8008) fonts.push_back(file.substr(offset, length));
    }
  }
  return fonts;
}

TEST(DialogFont, WidthsAreTheClassicFacesAtEightPoints) {
  std::optional<std::string> file = testing_support::ReadFileText(kFaceFile);
  if (!file) GTEST_SKIP() << kFaceFile << " is not installed (Debian's fonts-wine)";
  bool found = false;
  for (const std::string& font : FontsIn(*file)) {
    // A version 3 font: its point size at 0x44, its pixel height at 0x58,
    // its first and last characters at 0x5F, and 6-byte entries from 0x94
    // that begin with each character's width.
    if (Word(font, 0x44) != 8 || Word(font, 0x58) != platform::ui::kDialogFontHeight) continue;
    found = true;
    EXPECT_EQ(Word(font, 0x4A), platform::ui::kDialogFontAscent);
    int first = static_cast<unsigned char>(font[0x5F]),
        last = static_cast<unsigned char>(font[0x60]);
    for (int c = first; c <= last; ++c) {
      EXPECT_EQ(platform::ui::DialogCharWidth(static_cast<unsigned char>(c)),
                Word(font, 0x94 + size_t(c - first) * 6))
          << "character " << c;
    }
  }
  EXPECT_TRUE(found) << "no 8-point font in " << kFaceFile;
}

// The sizes Windows' font mapper draws with the face's 8-point bitmaps.
TEST(DialogFont, TheEightPointBitmapsServeTheSizesTheyAreMappedTo) {
  struct Row {
    const char* what;
    int height;
    int weight;
    const char* face;
    bool dialogFont;
  };
  const Row rows[] = {
      {"8 points", -11, FW_NORMAL, "MS Sans Serif", true},
      {"a 13-pixel cell", 13, FW_NORMAL, "MS Sans Serif", true},
      {"a 15-pixel cell, in any case", 15, FW_NORMAL, "Ms Sans Serif", true},
      {"a 16-pixel cell is 10 points", 16, FW_NORMAL, "MS Sans Serif", false},
      {"a character height of 13 is 10 points", -13, FW_NORMAL, "MS Sans Serif", false},
      {"bold", -11, 700, "MS Sans Serif", false},
      {"another face", -11, FW_NORMAL, "Arial", false},
  };
  for (const Row& row : rows) {
    platform::ui::FontInfo font;
    font.height = row.height;
    font.weight = row.weight;
    font.face = row.face;
    EXPECT_EQ(platform::ui::IsDialogFont(font), row.dialogFont) << row.what;
  }
}

TEST(DialogFont, TextBreaksBetweenWordsAsDrawTextBreaksIt) {
  struct Row {
    const char* what;
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // "abcde" is 30 pixels wide, a space 3.
  const Row rows[] = {
      {"a line that fits", "abcde abcde", 100, {"abcde abcde"}},
      {"the space after a line counts towards it",
       "abcde abcde abcde",
       65,
       {"abcde ", "abcde abcde"}},
      {"the last word needs no space after it", "abcde abcde", 63, {"abcde abcde"}},
      {"a word longer than the width stays whole",
       "abcdeabcdeabcde abc",
       40,
       {"abcdeabcdeabcde ", "abc"}},
      {"line ends", "abc\r\n\ndef", 100, {"abc", "", "def"}},
      {"no text is one empty line", "", 100, {""}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(platform::ui::BreakDialogText(row.text, row.width), row.lines) << row.what;
  }
}

}  // namespace
