#include "tests/wine/geometry.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/ui/window.h"

namespace wine_player {
namespace {

using platform::ui::BaseUnits;

INT_PTR CALLBACK InertDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A dialog template in memory: header, no menu, the default class, no
// caption, then the font's size and face, all in 16-bit words.
std::vector<DWORD> FontOnlyTemplate(const std::string& face, int pointSize) {
  std::vector<WORD> words;
  auto add32 = [&](DWORD value) {
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
  };
  add32(WS_POPUP | DS_SETFONT);                                  // style
  add32(0);                                                      // extended style
  words.push_back(0);                                            // no controls
  for (int i = 0; i < 4; ++i) words.push_back(i < 2 ? 0 : 100);  // x, y, cx, cy
  words.push_back(0);                                            // menu
  words.push_back(0);                                            // class
  words.push_back(0);                                            // caption
  words.push_back(WORD(pointSize));
  for (char c : face) words.push_back(WORD(static_cast<unsigned char>(c)));
  words.push_back(0);
  std::vector<DWORD> aligned((words.size() + 1) / 2);
  std::memcpy(aligned.data(), words.data(), words.size() * sizeof(WORD));
  return aligned;
}

// The base units wine gives a dialog in this font, measured on a hidden
// dialog made from a template of that font alone, once per font.
BaseUnits MeasuredBaseUnits(const std::string& face, int pointSize) {
  static std::map<std::pair<std::string, int>, BaseUnits> measured;
  auto known = measured.find({face, pointSize});
  if (known != measured.end()) return known->second;
  std::vector<DWORD> words = FontOnlyTemplate(face, pointSize);
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEA>(words.data()), nullptr,
                                           InertDialog, 0);
  RECT rect = {0, 0, 4, 8};
  if (dialog) {
    MapDialogRect(dialog, &rect);
    DestroyWindow(dialog);
  }
  BaseUnits base = {int(rect.right), int(rect.bottom)};
  if (dialog) measured[{face, pointSize}] = base;
  return base;
}

std::string UnitsText(BaseUnits base) {
  return std::to_string(base.x) + " x " + std::to_string(base.y);
}

std::string RectText(LONG x, LONG y, LONG width, LONG height) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
         std::to_string(height);
}

// A control's rectangle in pixels of these base units.
RECT ControlRect(const platform::ui::ControlTemplate& control, BaseUnits base) {
  using platform::ui::DialogUnitsToPixelsX;
  using platform::ui::DialogUnitsToPixelsY;
  LONG left = DialogUnitsToPixelsX(control.x, base), top = DialogUnitsToPixelsY(control.y, base);
  return {left, top, left + DialogUnitsToPixelsX(control.width, base),
          top + DialogUnitsToPixelsY(control.height, base)};
}

}  // namespace

bool ControlRectHolds(const platform::ui::DialogTemplate* dialog, const RECT& expected,
                      const RECT& found, std::string& note) {
  note = "";
  if (EqualRect(&expected, &found)) return true;
  if (!dialog) return false;
  BaseUnits layer = platform::ui::DialogBaseUnits(dialog->fontSize);
  BaseUnits wine = MeasuredBaseUnits(dialog->fontFace, dialog->fontSize);
  if (layer.x == wine.x && layer.y == wine.y) return false;
  // A control of the template stands where wine's units put it.
  for (const platform::ui::ControlTemplate& control : dialog->controls) {
    RECT atLayer = ControlRect(control, layer);
    if (!EqualRect(&atLayer, &expected)) continue;
    RECT atWine = ControlRect(control, wine);
    note =
        " (" + std::to_string(dialog->fontSize) + " pt \"" + dialog->fontFace +
        "\" has base units " + UnitsText(wine) + " on wine, " + UnitsText(layer) +
        " on the layer: " +
        RectText(atWine.left, atWine.top, atWine.right - atWine.left, atWine.bottom - atWine.top) +
        ")";
    return EqualRect(&atWine, &found);
  }
  return false;
}

namespace {

// The size `expected` has on wine when it is `dialog`'s own size and wine
// gives the dialog's font other base units than the layer: the template's
// size in wine's units, with the layer's frame and caption. Else `expected`.
SIZE SizeOnWine(const platform::ui::DialogTemplate* dialog, LONG width, LONG height,
                std::string& note) {
  using platform::ui::kCaptionHeight;
  using platform::ui::kFrameWidth;
  SIZE size = {width, height};
  if (!dialog) return size;
  BaseUnits layer = platform::ui::DialogBaseUnits(dialog->fontSize);
  BaseUnits wine = MeasuredBaseUnits(dialog->fontFace, dialog->fontSize);
  LONG frameWidth = 2 * kFrameWidth, frameHeight = 2 * kFrameWidth + kCaptionHeight;
  bool ownSize = width - frameWidth == platform::ui::DialogUnitsToPixelsX(dialog->width, layer) &&
                 height - frameHeight == platform::ui::DialogUnitsToPixelsY(dialog->height, layer);
  if (!ownSize || (layer.x == wine.x && layer.y == wine.y)) return size;
  note = std::to_string(dialog->fontSize) + " pt \"" + dialog->fontFace + "\" has base units " +
         UnitsText(wine) + " on wine, " + UnitsText(layer) + " on the layer; ";
  return {frameWidth + platform::ui::DialogUnitsToPixelsX(dialog->width, wine),
          frameHeight + platform::ui::DialogUnitsToPixelsY(dialog->height, wine)};
}

}  // namespace

bool WindowRectHolds(HWND window, const platform::ui::DialogTemplate* dialog, const RECT& expected,
                     const RECT& found, std::string& note) {
  using platform::ui::kCaptionHeight;
  using platform::ui::kFrameWidth;
  RECT client = {};
  GetClientRect(window, &client);
  // How much more than the layer's frame and caption wine puts above and
  // below the client area.
  LONG taller = (found.bottom - found.top) - client.bottom - (2 * kFrameWidth + kCaptionHeight);
  std::string fontNote;
  SIZE size =
      SizeOnWine(dialog, expected.right - expected.left, expected.bottom - expected.top, fontNote);
  // A window the layer centres, as DS_CENTER does or as the program does
  // itself, wine centres the same way by its own size.
  LONG screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  LONG width = expected.right - expected.left, height = expected.bottom - expected.top;
  LONG left = expected.left, top = expected.top;
  if (expected.left == (screenWidth - width) / 2) left = (screenWidth - size.cx) / 2;
  if (expected.top == (screenHeight - height) / 2) {
    top = (screenHeight - size.cy - taller) / 2;
  } else if (expected.top == screenHeight / 2 - height / 2) {
    top = screenHeight / 2 - (size.cy + taller) / 2;
  }
  note = " (" + fontNote + "wine's caption and frame are " + std::to_string(taller) +
         " taller: " + RectText(left, top, size.cx, size.cy + taller) + ")";
  return found.left == left && found.top == top && found.right - found.left == size.cx &&
         found.bottom - found.top == size.cy + taller;
}

}  // namespace wine_player
