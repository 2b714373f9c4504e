// Where the window puts the picture and how a window position finds its way back to the
// mouse driver.
#include "host/display_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vesk {
namespace {

TEST(WindowLayout, ViewIsTheLargestWholeScaleAboveOneThatFitsElseTheLargestFourByThree) {
  struct Case { int out_w, out_h; ViewRect view; };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1300, 1000, {10, 20, 1280, 960}},   // letterboxed on all sides
      {1920, 1080, {320, 60, 1280, 960}},  // a wide display: pixel-exact at twice the size
      {2000, 1500, {40, 30, 1920, 1440}},  // three times, not a smoothed 3.125
      {1279, 959, {0, 0, 1278, 959}},      // just short of twice: as large as it goes
      {1366, 768, {171, 0, 1024, 768}},    // a laptop's screen, full: 1.6 times, sharp
      {1000, 750, {0, 0, 1000, 750}},
      {700, 480, {30, 0, 640, 480}},
      {320, 240, {0, 0, 320, 240}},        // smaller than 640x480: shrunk, still 4:3
      {400, 240, {40, 0, 320, 240}},
      {320, 400, {0, 80, 320, 240}},
      {1, 1, {0, 0, 1, 1}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_view(c.out_w, c.out_h), c.view) << c.out_w << "x" << c.out_h;
}

// A display's usable area (title bars and panels take some of its height): the scale a window
// opens at, and which scale asked for is refused.
TEST(WindowLayout, TheWindowScaleFitsTheDisplayAndAScaleTooLargeIsRefusedNamingTheLargest) {
  struct Case { int usable_w, usable_h, default_scale, refused_from; };
  const Case cases[] = {
      {1280, 1024, 2, 3}, {1366, 768, 1, 2},  {1920, 1040, 2, 3}, {2560, 1392, 2, 3},
      {3840, 2112, 4, 5}, {1280, 1008, 2, 3}, {1280, 1007, 1, 2}, {800, 600, 1, 2},
      {640, 480, 1, 2},  // not even 1 fits with its frame: 1 is still allowed
  };
  for (const Case& c : cases) {
    const std::string display = std::to_string(c.usable_w) + "x" + std::to_string(c.usable_h);
    EXPECT_EQ(std::max(1, display_window_scale(c.usable_w, c.usable_h)), c.default_scale) << display;
    for (int asked = 1; asked < c.refused_from; ++asked)
      EXPECT_EQ(scale_refusal(asked, c.usable_w, c.usable_h), "") << display << " --scale " << asked;
    const std::string refusal = scale_refusal(c.refused_from, c.usable_w, c.usable_h);
    EXPECT_NE(refusal.find("--scale " + std::to_string(c.refused_from)), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("the largest scale that fits is " + std::to_string(c.default_scale)), std::string::npos)
        << refusal;
  }
  EXPECT_EQ(scale_refusal(3, 1280, 1024),
            "--scale 3: a 1920x1440 window does not fit the display (1280x1024 usable); the largest scale that fits is 2");
}

TEST(WindowLayout, APictureIsEnlargedByWholeNumbersUntilItCoversTheView) {
  struct Case { int picture_w, picture_h; ViewRect view; Size enlarged; };
  const Case cases[] = {
      {640, 480, {0, 0, 1280, 960}, {1280, 960}},   // a whole multiple: nothing to smooth
      {640, 480, {0, 0, 640, 480}, {640, 480}},
      {640, 480, {171, 0, 1024, 768}, {1280, 960}},  // then smoothed down by 0.8
      {640, 480, {0, 0, 320, 240}, {640, 480}},      // a smaller view: smoothed only
      {320, 200, {0, 0, 640, 480}, {640, 600}},      // mode 13: twice across, three times down
      {320, 200, {0, 0, 1280, 960}, {1280, 1000}},
      {640, 400, {0, 0, 640, 480}, {640, 800}},      // the text screen
      {640, 480, {0, 0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sharp_prescale(c.picture_w, c.picture_h, c.view), c.enlarged)
        << c.picture_w << "x" << c.picture_h << " in " << c.view.w << "x" << c.view.h;
}

TEST(WindowLayout, DefaultScaleFitsTheDisplayAndIsAtLeastOne) {
  EXPECT_EQ(default_window_scale(1024, 720), 1);
  EXPECT_EQ(default_window_scale(1920, 1032), 2);
  EXPECT_EQ(default_window_scale(2560, 1392), 2);
  EXPECT_EQ(default_window_scale(3840, 2112), 4);
  EXPECT_EQ(default_window_scale(500, 300), 1);
  EXPECT_EQ(default_window_scale(0, 0), 1);
}

TEST(WindowLayout, AtAnIntegerScaleEveryPicturePixelCoversASquareOfTheWindow) {
  // Mode 12 at scale 3: output pixel (x, y) shows picture pixel (x / 3, y / 3), nothing else.
  const ViewRect view = fit_view(1920, 1440);
  ASSERT_EQ(view, (ViewRect{0, 0, 1920, 1440}));
  for (int y = 0; y < view.h; y += 7) {
    for (int x = 0; x < view.w; x += 5) {
      int px = -1, py = -1;
      picture_pixel_at(view, 640, 480, x, y, px, py);
      ASSERT_EQ(px, x / 3) << x << "," << y;
      ASSERT_EQ(py, y / 3) << x << "," << y;
    }
  }
}

TEST(WindowLayout, PositionsInTheBordersStayOnThePictureEdge) {
  const ViewRect view{320, 60, 1280, 960};  // 1920x1080, mode 13 stretched
  struct Case { int out_x, out_y, px, py; };
  const Case cases[] = {
      {320, 60, 0, 0},       {1599, 1019, 319, 199}, {0, 0, 0, 0},       {319, 59, 0, 0},
      {1919, 1079, 319, 199}, {-50, 500, 0, 91},    {960, 540, 160, 100},
  };
  for (const Case& c : cases) {
    int px = -1, py = -1;
    picture_pixel_at(view, 320, 200, c.out_x, c.out_y, px, py);
    EXPECT_EQ(px, c.px) << c.out_x << "," << c.out_y;
    EXPECT_EQ(py, c.py) << c.out_x << "," << c.out_y;
  }
}

}  // namespace
}  // namespace vesk
