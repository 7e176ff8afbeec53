// A scroll bar's parts: the thumb sized to the part in view and placed by the
// first unit shown, what a press at each point of the bar means, and where a
// dragged thumb takes the view.
#include "platform/display/scroll_bar.h"

#include <gtest/gtest.h>

namespace {

using platform::display::kScrollBarWidth;
using platform::display::ScrollBar;
using platform::display::ScrollPart;

// 100 lines, 20 in view, on a bar 232 pixels long: a 200-pixel track.
ScrollBar Bar(int first) {
  ScrollBar bar;
  bar.x = 100;
  bar.y = 10;
  bar.length = 200 + 2 * kScrollBarWidth;
  bar.first = first;
  bar.visible = 20;
  bar.total = 100;
  return bar;
}

TEST(ScrollBars, TheThumbShowsThePartInView) {
  EXPECT_EQ(Bar(0).thumbSize(), 40);
  EXPECT_EQ(Bar(0).thumbStart(), kScrollBarWidth);
  EXPECT_EQ(Bar(80).thumbStart(), kScrollBarWidth + 160);  // the last page
  EXPECT_EQ(Bar(40).thumbStart(), kScrollBarWidth + 80);
  ScrollBar all = Bar(0);
  all.total = 20;
  EXPECT_EQ(all.thumbSize(), 0);  // everything in view: no thumb
  ScrollBar huge = Bar(0);
  huge.total = 100000;
  EXPECT_EQ(huge.thumbSize(), 8);  // never too small to take
}

TEST(ScrollBars, APressMeansWhatItsPartDoes) {
  ScrollBar bar = Bar(40);  // the thumb from 96 to 136 along the bar
  const struct {
    int along, across;
    ScrollPart part;
  } rows[] = {
      {0, 0, ScrollPart::LineBack},      {15, 15, ScrollPart::LineBack},
      {16, 5, ScrollPart::PageBack},     {95, 5, ScrollPart::PageBack},
      {96, 5, ScrollPart::Thumb},        {135, 5, ScrollPart::Thumb},
      {136, 5, ScrollPart::PageForward}, {215, 5, ScrollPart::PageForward},
      {216, 5, ScrollPart::LineForward}, {231, 5, ScrollPart::LineForward},
      {232, 5, ScrollPart::Outside},     {100, 16, ScrollPart::Outside},
      {-1, 5, ScrollPart::Outside},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(bar.partAt(bar.x + row.across, bar.y + row.along), row.part)
        << row.along << ", " << row.across;
  }
  bar.vertical = false;  // the same bar across
  EXPECT_EQ(bar.partAt(bar.x + 100, bar.y + 5), ScrollPart::Thumb);
  EXPECT_EQ(bar.partAt(bar.x + 5, bar.y + 100), ScrollPart::Outside);
}

TEST(ScrollBars, ADraggedThumbTakesTheViewAlong) {
  ScrollBar bar = Bar(0);
  EXPECT_EQ(bar.firstForThumbAt(kScrollBarWidth), 0);
  EXPECT_EQ(bar.firstForThumbAt(kScrollBarWidth + 80), 40);
  EXPECT_EQ(bar.firstForThumbAt(kScrollBarWidth + 160), 80);
  EXPECT_EQ(bar.firstForThumbAt(kScrollBarWidth + 500), 80);  // held past the end
  EXPECT_EQ(bar.firstForThumbAt(-50), 0);
}

}  // namespace
