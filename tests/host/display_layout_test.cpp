// Where the window puts the picture and how a window position finds its way back to the
// mouse driver.
#include "host/display_layout.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(WindowLayout, ViewIsTheLargestIntegerScaleThatFitsThenAnyFourByThree) {
  struct Case { int out_w, out_h; ViewRect view; };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1300, 1000, {10, 20, 1280, 960}},   // letterboxed on all sides
      {1920, 1080, {320, 60, 1280, 960}},  // a wide display: pixel-exact at twice the size
      {1279, 959, {319, 239, 640, 480}},   // just short of twice
      {320, 240, {0, 0, 320, 240}},        // smaller than 640x480: shrunk, still 4:3
      {400, 240, {40, 0, 320, 240}},
      {320, 400, {0, 80, 320, 240}},
      {1, 1, {0, 0, 1, 1}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_view(c.out_w, c.out_h), c.view) << c.out_w << "x" << c.out_h;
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

TEST(WindowLayout, DriverCoordinatesOfEachMode) {
  struct Case { int mode, px, py, x, y; };
  const Case cases[] = {
      {12, 0, 0, 0, 0},   {12, 639, 479, 639, 479}, {13, 0, 0, 0, 0},     {13, 319, 199, 638, 199},
      {13, 160, 100, 320, 100}, {0, 7, 15, 0, 0},   {0, 8, 16, 8, 8},     {0, 639, 399, 632, 192},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    driver_position(c.mode, c.px, c.py, x, y);
    EXPECT_EQ(x, c.x) << "mode " << c.mode << " at " << c.px << "," << c.py;
    EXPECT_EQ(y, c.y) << "mode " << c.mode << " at " << c.px << "," << c.py;
  }
}

}  // namespace
}  // namespace vesk
