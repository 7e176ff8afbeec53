// The scroll bars of lists, trees and edit controls: where each lies in its
// control, what part of the content it shows, and which of its parts a point
// falls on. The painter draws them from this, and the mouse works them.
#pragma once

#include <optional>

#include "platform/display/painter.h"

namespace platform::display {

enum class ScrollPart { Outside, LineBack, PageBack, Thumb, PageForward, LineForward };

struct ScrollBar {
  bool vertical = true;
  int x = 0, y = 0;  // the bar's corner in the control's own pixels
  int length = 0;    // along the bar, arrows included; across it is kScrollBarWidth
  int first = 0;     // the content shown: `visible` of `total` units from `first`
  int visible = 0;
  int total = 0;
  int lineStep = 1;  // units an arrow scrolls

  // The thumb's place along the bar and its size; 0 when all is in view.
  int thumbStart() const;
  int thumbSize() const;
  ScrollPart partAt(int x, int y) const;
  // The first unit in view when the thumb starts at `position` along the bar.
  int firstForThumbAt(int position) const;
  int lastFirst() const { return total > visible ? total - visible : 0; }
};

// A control's bars, where it has them: lists and trees scroll by rows, an
// edit control by lines and by pixels across.
std::optional<ScrollBar> VerticalBar(const ui::WindowSystem& windows, const ui::Window& control,
                                     const ViewState& view);
std::optional<ScrollBar> HorizontalBar(const ui::WindowSystem& windows, const ui::Window& control,
                                       const ViewState& view);
// Where the view keeps a bar's first unit.
int& ScrollPosition(ViewState& view, ui::Window& control, bool vertical);

}  // namespace platform::display
