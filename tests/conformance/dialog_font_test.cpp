// The dialog font's widths: the texts of the program's dialogs measured with
// GetTextExtentPoint32A in the 8-point "MS Sans Serif" their templates name.
// Where a label's control is given, the label fits it on one line.
#include <cstring>

#include "tests/conformance/scratch_folder.h"
#include "tests/conformance/win32_functions.h"

namespace conformance {
namespace {

class DialogFont : public ScratchFolder {};

TEST_F(DialogFont, TheProgramsTextsMeasureAsInTheClassicFace) {
  struct Row {
    const char* text;
    int width;
    int controlUnits;  // the label's control, in horizontal dialog units; 0: none
  };
  const Row rows[] = {
      {"Ok", 14, 43},
      {"Cancel", 33, 43},
      {"Browse", 35, 39},
      {"Availble dirs", 56, 159},
      {"Destination :", 59, 39},
      {"Source :", 40, 37},
      {"Destination Path :", 84, 60},
      {"Installing files...", 71, 199},
      {"Internet Explorer", 77, 122},
      {"Netscape Navigator", 95, 122},
      {"Select your browser/browsers", 140, 199},
      {"Searching for Internet Explorer Components.....", 220, 199},
      {"Searching Fixed disk/disks for Netscape Naviagtor...", 249, 244},
      {"Use browse to select your optional folder to install plugins or just select from the "
       "above list box and Click OK.",
       507, 0},
      {"Select Plugin Folder!", 97, 0},
      {"Browser Plugin Setup!", 104, 0},
  };
  // The language page's check boxes ask for a 15-pixel cell, which the face
  // has not: the font mapper gives its 8-point bitmaps. Each box is 175
  // pixels wide, its text 17 pixels in.
  const Row languages[] = {
      {"Devanagari (Hindi, Marathi)", 129, 0}, {"Bengali", 35, 0}, {"Tamil", 25, 0}};
  constexpr int kCheckBoxText = 175 - 17;
  HDC dc = GetDC(nullptr);
  HFONT checkBoxFont = CreateFontA(15, 5, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                   "Ms Sans Serif");
  HGDIOBJ original = SelectObject(dc, checkBoxFont);
  ASSERT_NE(original, nullptr);
  for (const Row& row : languages) {
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, row.text, int(strlen(row.text)), &size));
    EXPECT_EQ(size.cx, row.width) << row.text;
    EXPECT_EQ(size.cy, 13) << row.text;
    EXPECT_LE(size.cx, kCheckBoxText) << row.text << " does not fit";
  }
  HFONT font =
      CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "MS Sans Serif");
  SelectObject(dc, font);
  for (const Row& row : rows) {
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, row.text, int(strlen(row.text)), &size));
    EXPECT_EQ(size.cx, row.width) << row.text;
    EXPECT_EQ(size.cy, 13) << row.text;
    // A control's width in pixels at the font's 6 x 13 base units, rounded.
    int pixels = (row.controlUnits * 6 + 2) / 4;
    if (row.controlUnits > 0) {
      EXPECT_LE(size.cx, pixels) << row.text << " does not fit";
    }
  }
  SelectObject(dc, original);
  DeleteObject(font);
  DeleteObject(checkBoxFont);
  ReleaseDC(nullptr, dc);
}

}  // namespace
}  // namespace conformance
