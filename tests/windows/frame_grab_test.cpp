// The frame that drawframe paints and the band that dragwindows grabs are one: for every point
// in and around a window, a press grabs exactly where the painted pixel belongs to the title
// bar, to the left of its square and above its dark bottom line.
#include <gtest/gtest.h>

#include "windows/window_test_desk.h"
#include "windows/windows.h"

namespace vesk::test {
namespace {

constexpr int16_t kX1 = 200, kY1 = 150, kX2 = 330, kY2 = 260;
constexpr int kLight = 7, kDark = 3;

// The title bar as the picture shows it: the rows from the outline down to the bar's dark
// bottom line, and the columns from the outline to the title square's dark left side, both
// found in the painted pixels rather than taken from the code.
struct PaintedTitleBar {
  int bottom_line = -1, square_left = -1;
  PaintedTitleBar() {
    for (int y = kY1 + 1; y < kY2 && bottom_line < 0; ++y)
      if (pc().screen().pixel(kX1 + 1, y) == kDark) bottom_line = y;
    const int middle_row = kY1 + 8;
    for (int x = kX1 + 2; x < kX2 && square_left < 0; ++x)
      if (pc().screen().pixel(x, middle_row) == kDark) square_left = x;
  }
  bool contains(int x, int y) const {
    const int colour = pc().screen().pixel(x, y);
    const bool bar_colour = colour == kActiveTitle || colour == kLight;
    return bar_colour && x > kX1 && x < square_left && y > kY1 && y < bottom_line;
  }
};

TEST(FrameGrab, APressGrabsExactlyOnThePaintedTitleBarLeftOfItsSquare) {
  WindowDesk t;
  t.window(1, kX1, kY1, kX2, kY2);
  desk().wincount = 1;
  desk().activewin = 1;
  drawwindow(1);
  const PaintedTitleBar bar;
  ASSERT_GT(bar.bottom_line, kY1);
  ASSERT_GT(bar.square_left, kX1);

  int grabs = 0;
  for (int y = kY1 - 3; y <= kY1 + 25; ++y) {
    for (int x = kX1 - 3; x <= kX2 + 3; ++x) {
      const bool expected = bar.contains(x, y);
      DesktopState& d = desk();
      d.dragmode = 0;
      WindowDesk::mouse(-1, int16_t(x), int16_t(y));
      dragwindows();
      const bool grabbed = d.dragmode == 1;
      if (grabbed) {
        ++grabs;
        // Put the frame back for the next point: the grab painted its outline over it.
        d.dragmode = 0;
        drawwindow(1);
        pc().mouseshow();
      }
      ASSERT_EQ(grabbed, expected) << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(grabs, 0);
}

}  // namespace
}  // namespace vesk::test
