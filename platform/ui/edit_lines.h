// The lines of a multi-line edit control's text. As in the classic edit
// control, only CR LF ends a line: a bare LF or CR is a character of its line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/dialog_font.h"

namespace platform::ui {

struct EditLine {
  size_t start;   // offset of the line's first character
  size_t length;  // without the CR LF that ends it
};

std::vector<EditLine> EditLines(const std::string& text);

// The height of a line of an edit's text, in pixels, and how many lines a
// page of the control shows: what Page Up and Page Down move by.
constexpr int kEditLineHeight = kDialogFontHeight;
int EditPageLines(int controlHeight, bool horizontalBar);
// The number of the line that holds the character at `offset`.
int LineOfOffset(const std::string& text, size_t offset);

}  // namespace platform::ui
