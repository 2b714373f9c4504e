// What the window and the page show: the machine's picture in colour, with the pointer the
// machine drew by its masks in its place.
#include "host/shown_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_desk.h"

namespace vesk::test {
namespace {

uint32_t argb_of(const Picture& p, int index) {
  const Rgb& c = p.palette[index];
  return 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
}

std::vector<uint32_t> shown(const Picture& p, PixelOrder order = PixelOrder::kArgbWord) {
  std::vector<uint32_t> out(size_t(p.width) * size_t(p.height));
  shown_pixels(p, order, out.data(), size_t(p.width));
  return out;
}

// The driver's arrow at (100, 50) over colour 1; its top left corner:
//   row 0   . .  1 1      (AND 0, XOR 0: black)
//   row 1   . # . 1       (XOR 1: all bits set, colour 15)
//   row 2   . # # . 1
TEST(ShownPixels, ThePointerIsDrawnByItsMasksWhereTheDriverSaysAndOnlyThere) {
  TestDesk t;
  Machine& m = t.machine();
  m.setscreen(12);
  m.fillrect(0, 0, 639, 479, 1);
  m.mousereset();
  m.mouseshow();
  m.mouse_move(100, 50);
  const Picture p = m.picture();
  ASSERT_EQ(p.pointer.width, 16);
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 480);
  const std::vector<uint32_t> f = shown(p);
  const auto at = [&f](int x, int y) { return f[size_t(y) * 640 + size_t(x)]; };
  const uint32_t black = argb_of(p, 0), white = argb_of(p, 15), blue = argb_of(p, 1);
  const char* rows[] = {"..11", ".#.1", ".##."};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      const char c = rows[row][col];
      EXPECT_EQ(at(100 + col, 50 + row), c == '.' ? black : c == '#' ? white : blue) << col << "," << row;
    }
  }
  EXPECT_EQ(at(99, 50), blue);
  EXPECT_EQ(at(100, 49), blue);
  EXPECT_EQ(at(100, 66), blue);  // 16 rows tall
  EXPECT_EQ(p.pixels[50 * 640 + 101], 1) << "the picture itself, which files save, has no pointer";

  m.mousehide();
  EXPECT_EQ(m.picture().pointer.width, 0);
  EXPECT_EQ(shown(m.picture())[51 * 640 + 101], blue);
}

TEST(ShownPixels, TheCanvasTakesTheSameColoursAsBytesInTheirOrder) {
  TestDesk t;
  Machine& m = t.machine();
  m.setscreen(13);
  m.setpixel(3, 0, 4);  // red
  const Picture p = m.picture();
  const uint32_t argb = shown(p)[3], rgba = shown(p, PixelOrder::kRgbaBytes)[3];
  const auto* bytes = reinterpret_cast<const uint8_t*>(&rgba);
  EXPECT_EQ(bytes[0], uint8_t(argb >> 16));
  EXPECT_EQ(bytes[1], uint8_t(argb >> 8));
  EXPECT_EQ(bytes[2], uint8_t(argb));
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(argb, argb_of(p, 4));
}

}  // namespace
}  // namespace vesk::test
