// Rectangles on wine, checked in pixels as the layer checks them. With wine's
// "MS Sans Serif" an 8 pt dialog has the layer's base units (6 x 13), so a
// page's controls stand at the layer's pixels. Two things still differ: wine's
// caption is taller than the layer's, and its "MS Sans Serif" has no 14 pt
// size (9 x 20 there, 11 x 24 on the layer).
#pragma once

#include <string>

#include "platform/ui/dialog_template.h"
#include "platform/win32.h"

namespace wine_player {

// A control's rectangle in its parent's client pixels must be the expected
// one exactly. When it is not and `dialog`'s font has other base units on
// wine than on the layer, `note` says so.
bool ControlRectHolds(const platform::ui::DialogTemplate* dialog, const RECT& expected,
                      const RECT& found, std::string& note);

// A top-level window's outer rectangle. The expected one has the layer's
// frame and caption around the client area; on wine the window must be as
// wide and as far left, as much taller as wine's caption and frame are, and
// where the layer centred it on the screen, centred the same way by that
// height. `note` tells wine's difference and the rectangle that holds.
bool WindowRectHolds(HWND window, const RECT& expected, const RECT& found, std::string& note);

}  // namespace wine_player
