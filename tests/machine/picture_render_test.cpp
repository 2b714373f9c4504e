// The machine's picture of each mode, and the pointer drawn by its masks apart from it.
#include "machine/picture_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "support/test_desk.h"

namespace vesk::test {
namespace {

TEST(PictureRender, APointerAtTheEdgeIsCutOffAndAnXorBitInvertsEveryBitOfThePixel) {
  // A square pointer that keeps every pixel (AND all ones) and then inverts it (XOR all ones).
  uint16_t keep_all[16], invert_all[16];
  std::fill(std::begin(keep_all), std::end(keep_all), uint16_t(0xFFFF));
  std::fill(std::begin(invert_all), std::end(invert_all), uint16_t(0xFFFF));
  struct Case { int width, height, colour, all_bits, inverted, x, y, shown_w, shown_h; };
  const Case cases[] = {{640, 480, 1, 15, 14, 632, 470, 8, 10},
                        {320, 200, 1, 255, 254, 312, 190, 8, 10},
                        {640, 480, 5, 15, 10, -4, -4, 12, 12},
                        {640, 480, 5, 15, 10, 640, 100, 0, 0}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> picture(size_t(c.width) * size_t(c.height), uint8_t(c.colour));
    PointerPatch patch;
    draw_pointer(picture.data(), c.width, c.height, uint8_t(c.all_bits), c.x, c.y, keep_all, invert_all, patch);
    EXPECT_EQ(patch.width, c.shown_w) << c.x << "," << c.y;
    EXPECT_EQ(patch.height, c.shown_h) << c.x << "," << c.y;
    if (patch.width == 0) continue;
    EXPECT_EQ(patch.x, std::max(c.x, 0));
    EXPECT_EQ(patch.y, std::max(c.y, 0));
    for (int i = 0; i < patch.width * patch.height; ++i) ASSERT_EQ(patch.pixels[size_t(i)], c.inverted) << i;
  }
}

// Each mode as a picture: its size, its palette's size and colours, and the text mode drawn
// from the 8x16 character set in its cells' colours.
TEST(PictureRender, EachModeIsOnePictureWithItsPalette) {
  TestDesk t;
  Machine& m = t.machine();
  struct Case { int mode, width, height, colours; };
  for (const Case& c : {Case{12, 640, 480, 16}, Case{13, 320, 200, 256}, Case{0, 640, 400, 16}}) {
    m.setscreen(c.mode);
    const Picture p = m.picture();
    EXPECT_EQ(p.width, c.width) << c.mode;
    EXPECT_EQ(p.height, c.height) << c.mode;
    EXPECT_EQ(p.colours, c.colours) << c.mode;
    EXPECT_EQ(p.text_screen, c.mode == 0) << c.mode;
    // Colour 1 is the attribute register's DAC entry, widened from 6 bits.
    const DacEntry e = m.screen().dac().entry(m.screen().attribute_register(1));
    EXPECT_EQ(p.palette[1], (Rgb{dac_to_8bit(e.red), dac_to_8bit(e.green), dac_to_8bit(e.blue)})) << c.mode;
  }
  // Text: "A" in the first cell, grey on black; the font's rows in the cell's 8x16 pixels.
  m.printtext("A");
  const Picture p = m.picture();
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint8_t v = p.pixels[size_t(y) * 640 + size_t(x)];
      ASSERT_TRUE(v == 0 || v == 7) << x << "," << y;
      lit += v == 7;
    }
  EXPECT_GT(lit, 10);
  EXPECT_EQ(p.pixels[size_t(8) * 640 + 12], 0) << "the next cell is blank";
  // A DAC write is a new picture, with the new colour.
  const uint64_t before = p.generation;
  m.outport(0x3C8, 7);
  for (int v : {63, 0, 0}) m.outport(0x3C9, v);
  const Picture q = m.picture();
  EXPECT_NE(q.generation, before);
  EXPECT_EQ(q.palette[m.screen().attribute_register(7) == 7 ? 7 : 0][0], 255);
}

}  // namespace
}  // namespace vesk::test
