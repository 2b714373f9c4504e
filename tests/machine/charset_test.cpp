// The built-in character set: every code has its own glyph, the blocks fill their cells, the
// box-drawing lines meet their neighbours', and the console draws the glyphs as they are.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "machine/charset.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

struct Cells {
  const char* name;
  const uint8_t* glyphs;
  int height;
  std::vector<uint8_t> glyph(int code) const {
    return {glyphs + code * height, glyphs + (code + 1) * height};
  }
};

const Cells kSizes[] = {{"8x16", kCharset8x16, 16}, {"8x8", kCharset8x8, 8}};

bool blank(const std::vector<uint8_t>& g) {
  for (uint8_t row : g)
    if (row) return false;
  return true;
}

TEST(Charset, OnlyNulSpaceAndNoBreakSpaceAreBlankAndNoTwoCodesLookAlike) {
  for (const Cells& size : kSizes) {
    std::map<std::vector<uint8_t>, int> seen;
    for (int code = 0; code < 256; ++code) {
      const auto g = size.glyph(code);
      const bool should_be_blank = code == 0x00 || code == 0x20 || code == 0xFF;
      EXPECT_EQ(blank(g), should_be_blank) << size.name << " code " << std::hex << code;
      if (should_be_blank) continue;
      auto [it, fresh] = seen.emplace(g, code);
      EXPECT_TRUE(fresh) << size.name << " codes " << std::hex << it->second << " and " << code
                         << " have the same glyph";
    }
  }
}

TEST(Charset, BlocksAndShades) {
  for (const Cells& size : kSizes) {
    const int h = size.height;
    const auto full = size.glyph(0xDB), lower = size.glyph(0xDC), left = size.glyph(0xDD),
               right = size.glyph(0xDE), upper = size.glyph(0xDF);
    int light = 0, medium = 0, dark = 0;
    for (int y = 0; y < h; ++y) {
      SCOPED_TRACE(testing::Message() << size.name << " row " << y);
      EXPECT_EQ(full[y], 0xFF);
      EXPECT_EQ(upper[y], y < h / 2 ? 0xFF : 0x00);
      EXPECT_EQ(lower[y], y < h / 2 ? 0x00 : 0xFF);
      EXPECT_EQ(left[y], 0xF0);
      EXPECT_EQ(right[y], 0x0F);
      // The light and dark shades are each other's negative.
      EXPECT_EQ(size.glyph(0xB0)[y] ^ size.glyph(0xB2)[y], 0xFF);
      light += std::popcount(size.glyph(0xB0)[y]);
      medium += std::popcount(size.glyph(0xB1)[y]);
      dark += std::popcount(size.glyph(0xB2)[y]);
    }
    EXPECT_LT(light, medium) << size.name;
    EXPECT_LT(medium, dark) << size.name;
    EXPECT_EQ(medium, 4 * h) << size.name;
  }
}

// What each box-drawing code has at its four edges: 0 nothing, 1 a single line, 2 a double one.
struct Box {
  uint8_t code;
  int up, down, left, right;
};
const Box kBoxes[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// The edge of a glyph as a bit mask: the top or bottom row, or the left or right column.
uint32_t edge(const std::vector<uint8_t>& g, int side) {
  if (side == 0) return g.front();
  if (side == 1) return g.back();
  uint32_t bits = 0;
  for (size_t y = 0; y < g.size(); ++y)
    if (g[y] & (side == 2 ? 0x80 : 0x01)) bits |= 1u << y;
  return bits;
}

TEST(Charset, BoxDrawingLinesMeetTheirNeighbours) {
  for (const Cells& size : kSizes) {
    // The straight lines set what every arm must look like where it leaves the cell, so that
    // any two box characters put side by side join up.
    const uint32_t single_v = edge(size.glyph(0xB3), 0), double_v = edge(size.glyph(0xBA), 0);
    const uint32_t single_h = edge(size.glyph(0xC4), 2), double_h = edge(size.glyph(0xCD), 2);
    ASSERT_NE(single_v, 0u) << size.name;
    ASSERT_NE(single_h, 0u) << size.name;
    EXPECT_EQ(std::popcount(double_v), 2 * std::popcount(single_v)) << size.name;
    EXPECT_EQ(std::popcount(double_h), 2 * std::popcount(single_h)) << size.name;
    for (const Box& b : kBoxes) {
      const auto g = size.glyph(b.code);
      const int arms[4] = {b.up, b.down, b.left, b.right};
      for (int side = 0; side < 4; ++side) {
        const bool vertical = side < 2;
        const uint32_t want = arms[side] == 0   ? 0
                              : arms[side] == 1 ? (vertical ? single_v : single_h)
                                                : (vertical ? double_v : double_h);
        EXPECT_EQ(edge(g, side), want) << size.name << " code " << std::hex << int(b.code)
                                       << " side " << "udlr"[side];
      }
    }
  }
}

TEST(Charset, TheConsoleDrawsTheGlyphsInTheirCells) {
  // Mode 12 draws the 8x16 cells and mode 13 the 8x8 ones, bit 7 leftmost, colour 15 on 0,
  // each character in its own cell along the line.
  for (int mode : {12, 13}) {
    TestDesk t;
    pc().setscreen(mode);
    pc().printtext(std::string("\xDB") + "g" + "\xC9");
    const Cells& size = mode == 12 ? kSizes[0] : kSizes[1];
    const uint8_t codes[] = {0xDB, 'g', 0xC9};
    for (int cell = 0; cell < 3; ++cell) {
      const auto g = size.glyph(codes[cell]);
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < 8; ++x)
          ASSERT_EQ(pc().screen().pixel(cell * 8 + x, y), (g[y] & (0x80 >> x)) ? 15 : 0)
              << "mode " << mode << " cell " << cell << " at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace vesk::test
