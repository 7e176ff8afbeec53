// Font objects: CreateFontA records its parameters; the window display draws
// with them.
#pragma once

#include <map>
#include <string>

#include "platform/win32.h"

namespace platform::ui {

struct FontInfo {
  int height = 0;  // negative: character height in pixels; positive: cell height
  int width = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  DWORD charSet = DEFAULT_CHARSET;
  std::string face;
};

// The fonts, and the device contexts that text is measured in: each holds
// the font selected into it, at first the system font.
class Fonts {
 public:
  HFONT create(const FontInfo& info);
  const FontInfo* find(HFONT font) const;
  bool destroy(HFONT font);
  size_t count() const { return fonts_.size(); }

  HDC openContext();
  bool closeContext(HDC dc);
  // The font selected into a context, or null when there is no such context.
  HFONT* selected(HDC dc);

 private:
  HFONT systemFont();

  std::map<HFONT, FontInfo> fonts_;
  std::map<HDC, HFONT> contexts_;
  HFONT systemFont_ = nullptr;
  uintptr_t next_ = 0x2a0000;
};

// The width and height of a line of text in a font: the dialog font's own
// widths, scaled by the cell height for any other font.
SIZE TextExtent(const FontInfo& font, const std::string& text);

}  // namespace platform::ui
