#include "platform/ui/fonts.h"

#include "platform/ui/dialog_font.h"
#include "platform/ui/window_system.h"

namespace platform::ui {

HFONT Fonts::create(const FontInfo& info) {
  next_ += 4;
  HFONT font = reinterpret_cast<HFONT>(next_);
  fonts_[font] = info;
  return font;
}

const FontInfo* Fonts::find(HFONT font) const {
  auto found = fonts_.find(font);
  return found == fonts_.end() ? nullptr : &found->second;
}

bool Fonts::destroy(HFONT font) { return font != systemFont_ && fonts_.erase(font) > 0; }

// The system font: 16 pixels high, bold.
HFONT Fonts::systemFont() {
  if (!systemFont_) {
    FontInfo info;
    info.height = 16;
    info.weight = 700;
    info.face = "System";
    systemFont_ = create(info);
  }
  return systemFont_;
}

HDC Fonts::openContext() {
  next_ += 4;
  HDC dc = reinterpret_cast<HDC>(next_);
  contexts_[dc] = systemFont();
  return dc;
}

bool Fonts::closeContext(HDC dc) { return contexts_.erase(dc) > 0; }

HFONT* Fonts::selected(HDC dc) {
  auto found = contexts_.find(dc);
  return found == contexts_.end() ? nullptr : &found->second;
}

SIZE TextExtent(const FontInfo& font, const std::string& text) {
  int width = DialogTextWidth(text);
  if (IsDialogFont(font)) return SIZE{width, kDialogFontHeight};
  // A character height is the cell's without its internal leading, which
  // the dialog font has 2 of in 13.
  int cell =
      font.height < 0 ? MulDiv(-font.height, kDialogFontHeight, kDialogFontAscent) : font.height;
  if (cell == 0) cell = kDialogFontHeight;
  return SIZE{MulDiv(width, cell, kDialogFontHeight), cell};
}

}  // namespace platform::ui

HFONT WINAPI CreateFontA(int height, int width, int, int, int weight, DWORD italic, DWORD underline,
                         DWORD strikeOut, DWORD charSet, DWORD, DWORD, DWORD, DWORD,
                         LPCSTR faceName) {
  platform::ui::FontInfo info;
  info.height = height;
  info.width = width;
  info.weight = weight;
  info.italic = italic != 0;
  info.underline = underline != 0;
  info.strikeOut = strikeOut != 0;
  info.charSet = charSet;
  info.face = faceName ? faceName : "";
  return platform::ui::Windows().fonts().create(info);
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  return platform::ui::Windows().fonts().destroy(static_cast<HFONT>(object));
}

HDC WINAPI GetDC(HWND window) {
  platform::ui::WindowSystem& windows = platform::ui::Windows();
  if (window && !windows.find(window)) return nullptr;
  return windows.fonts().openContext();
}

int WINAPI ReleaseDC(HWND, HDC dc) { return platform::ui::Windows().fonts().closeContext(dc); }

// A font selected into a context gives back the one that was there.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  platform::ui::Fonts& fonts = platform::ui::Windows().fonts();
  HFONT font = static_cast<HFONT>(object);
  HFONT* selected = fonts.selected(dc);
  if (!selected || !fonts.find(font)) return nullptr;
  HFONT previous = *selected;
  *selected = font;
  return previous;
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
  platform::ui::Fonts& fonts = platform::ui::Windows().fonts();
  HFONT* selected = fonts.selected(dc);
  if (!selected || !size || length < 0 || (!text && length > 0)) return FALSE;
  *size = platform::ui::TextExtent(*fonts.find(*selected),
                                   std::string(text ? text : "", size_t(length)));
  return TRUE;
}
