// The window's frame: the PC's picture in colour, with the pointer drawn into it by its masks.
#include "host/display_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "host/picture_image.h"
#include "machine/vga_dac.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

uint32_t colour_of(const Picture& p, int index) {
  const auto c = render_picture(p).palette.at(size_t(index));
  return 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
}

// The driver's arrow at (100, 50) over colour 1; its top left corner:
//   row 0   . .  1 1      (AND 0, XOR 0: black)
//   row 1   . # . 1       (XOR 1: all bits set, colour 15)
//   row 2   . # # . 1
TEST(WindowFrame, ThePointerIsDrawnByItsMasksWhereTheDriverSaysAndOnlyThere) {
  TestDesk t;
  Machine& m = t.machine();
  m.setscreen(12);
  m.fillrect(0, 0, 639, 479, 1);
  m.mousereset();
  m.mouseshow();
  m.mouse_move(100, 50);
  const Picture p = m.picture();
  ASSERT_TRUE(p.pointer_visible);
  Frame f;
  compose_frame(p, f);
  ASSERT_EQ(f.width, 640);
  ASSERT_EQ(f.height, 480);
  const uint32_t black = colour_of(p, 0), white = colour_of(p, 15), blue = colour_of(p, 1);
  const char* rows[] = {"..11", ".#.1", ".##."};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      const char c = rows[row][col];
      EXPECT_EQ(f.at(100 + col, 50 + row), c == '.' ? black : c == '#' ? white : blue) << col << "," << row;
    }
  }
  EXPECT_EQ(f.at(99, 50), blue);
  EXPECT_EQ(f.at(100, 49), blue);
  EXPECT_EQ(f.at(100, 66), blue);  // 16 rows tall

  m.mousehide();
  compose_frame(m.picture(), f);
  EXPECT_EQ(f.at(101, 51), blue);
}

TEST(WindowFrame, APointerAtTheEdgeIsCutOffAndAnXorBitInvertsEveryBitOfThePixel) {
  TestDesk t;
  Machine& m = t.machine();
  // A square pointer that keeps every pixel (AND all ones) and then inverts it (XOR all ones).
  uint16_t keep_all[16], invert_all[16];
  std::fill(std::begin(keep_all), std::end(keep_all), uint16_t(0xFFFF));
  std::fill(std::begin(invert_all), std::end(invert_all), uint16_t(0xFFFF));
  struct Case { int mode, colour, inverted, x, y; };
  const Case cases[] = {{12, 1, 14, 632, 470}, {13, 1, 254, 312, 190}, {12, 5, 10, -4, -4}};
  for (const Case& c : cases) {
    m.setscreen(c.mode);
    m.fillrect(0, 0, 639, 479, c.colour);
    Picture p = m.picture();
    p.pointer_visible = true;
    p.pointer_x = c.x;
    p.pointer_y = c.y;
    p.pointer_screen_mask = keep_all;
    p.pointer_cursor_mask = invert_all;
    Frame f;
    compose_frame(p, f);
    const int x = std::max(c.x, 0), y = std::max(c.y, 0);
    EXPECT_EQ(f.at(x, y), colour_of(p, c.inverted)) << "mode " << c.mode;
    EXPECT_EQ(f.at(f.width - 1, f.height - 1), colour_of(p, c.x > 0 ? c.inverted : c.colour)) << "mode " << c.mode;
  }
}

}  // namespace
}  // namespace vesk::test
