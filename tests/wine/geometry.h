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
// one exactly; but where `dialog`'s font has other base units on wine than
// on the layer, a control of the template must stand where wine's units put
// it, and `note` says so.
bool ControlRectHolds(const platform::ui::DialogTemplate* dialog, const RECT& expected,
                      const RECT& found, std::string& note);

// A top-level window's outer rectangle. The expected one has the layer's
// frame and caption around the client area; on wine the window must be as
// wide and as far left, as much taller as wine's caption and frame are, and
// where the layer centred it on the screen, centred the same way by that
// height. A dialog of its template's size whose font has other base units on
// wine has the template's size in wine's units. `note` tells wine's
// differences and the rectangle that holds.
bool WindowRectHolds(HWND window, const platform::ui::DialogTemplate* dialog, const RECT& expected,
                     const RECT& found, std::string& note);

}  // namespace wine_player
