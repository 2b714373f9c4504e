// The mouse driver's position of a pixel of each mode's picture.
#include "machine/pointer_position.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Checks how a picture's size decides the conversion of its pixels: 640x480 keeps both
// coordinates, 320x200 doubles x, and 640x400 snaps to the 8x16 character cell with 8 units a cell
// each way. Pixel (639, 399) there is column 79, row 24, so (632, 192).
TEST(PointerPosition, DriverCoordinatesOfEachModesPicture) {
  struct Case { int width, height, px, py, x, y; };
  const Case cases[] = {
      {640, 480, 0, 0, 0, 0},     {640, 480, 639, 479, 639, 479}, {320, 200, 0, 0, 0, 0},
      {320, 200, 319, 199, 638, 199}, {320, 200, 160, 100, 320, 100}, {640, 400, 7, 15, 0, 0},
      {640, 400, 8, 16, 8, 8},    {640, 400, 639, 399, 632, 192},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    mouse_position_of_pixel(c.px, c.py, c.width, c.height, x, y);
    EXPECT_EQ(x, c.x) << c.width << "x" << c.height << " at " << c.px << "," << c.py;
    EXPECT_EQ(y, c.y) << c.width << "x" << c.height << " at " << c.px << "," << c.py;
  }
}

}  // namespace
}  // namespace vesk
