// The dialog font: "MS Sans Serif" at 8 points on a 96-dpi screen, the face
// of every dialog and message box. Text is measured with its character widths,
// which are the classic bitmap face's, so that a text fits on the layer where
// it fits on Windows.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/fonts.h"

namespace platform::ui {

// Its cell: 13 pixels high, 11 above the baseline, 2 of them internal leading.
constexpr int kDialogFontHeight = 13;
constexpr int kDialogFontAscent = 11;

// Whether a font is drawn as the dialog font: the face, neither bold nor
// italic, at a size that Windows' font mapper gives the 8-point bitmaps: a
// cell of 13 to 15 pixels or a character height of 11 or 12, the face's next
// size being 16 pixels (10 points).
bool IsDialogFont(const FontInfo& font);

// The advance width of a character in pixels; a control character has the
// font's default character's width.
int DialogCharWidth(unsigned char c);
// The width of a line of text, as GetTextExtentPoint32A gives it.
int DialogTextWidth(const std::string& text);

// Lines of text broken as DrawText's DT_WORDBREAK breaks them in a width of
// `width` pixels: at each line end, and at the last space before the text
// would pass the width (a space that ends a line counts towards it); a word
// wider than the width stays whole on a line of its own.
std::vector<std::string> BreakDialogText(const std::string& text, int width);

}  // namespace platform::ui
