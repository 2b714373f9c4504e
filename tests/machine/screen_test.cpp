// The screen's drawing rules, checked pixel by pixel on the headless host.
#include <gtest/gtest.h>

#include "support/test_desk.h"

namespace vesk::test {
namespace {

// Pixels set by drawline on a cleared mode 12 screen, as (x, y) pairs.
std::vector<std::pair<int, int>> set_pixels(int x0, int y0, int x1, int y1) {
  std::vector<std::pair<int, int>> out;
  // Rows are the outer loop, so the pairs come out ordered by y and then x. The vectors are
  // compared element by element, so expected lists must be written in that order.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (pc().screen().pixel(x, y) != 0) out.emplace_back(x, y);
  return out;
}

using Points = std::vector<std::pair<int, int>>;

// The style is read from bit 15 downwards, one bit a pixel, and starts over after 16 pixels. A
// style of -1 has all bits set and gives a solid line. Pixels outside the scanned box go
// unnoticed, so expected points must lie within it.
struct LineCase {
  const char* what;
  int x1, y1, x2, y2, style;
  Points expected;  // inside the box (0,0)-(24,12)
};

// With 8001h, bits 15 and 0 are set: offsets 0 and 15 are painted, and offset 16 uses bit 15
// again, hence x = 0, 15 and 16. A000h has bits 15 and 13 set, so the vertical line paints y = 0
// and y = 2.
TEST(DrawLine, StyleClippingAndDirection) {
  const LineCase cases[] = {
      {"one point, solid", 5, 5, 5, 5, -1, {{5, 5}}},
      {"one point, first bit clear", 5, 5, 5, 5, 0x7FFF, {}},
      {"17 pixels with 8001h: first, 16th and 17th", 0, 3, 16, 3, 0x8001, {{0, 3}, {15, 3}, {16, 3}}},
      {"right to left starts at the left end; the 17th pixel uses bit 15 again", 20, 10, 4, 10, 0x8000,
       {{4, 10}, {20, 10}}},
      {"the pattern starts at the clipped end", -3, 0, 12, 0, 0x8000, {{0, 0}}},
      {"a gentle slope", 0, 0, 4, 1, -1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {"style 0 draws nothing", 0, 0, 10, 0, 0, {}},
      {"vertical from the first point", 2, 0, 2, 4, 0xA000, {{2, 0}, {2, 2}}},
      {"vertical from the cut second point", 2, 3, 2, -5, 0x8000, {{2, 0}}},
      {"wholly outside", -10, -1, -1, -1, -1, {}},
  };
  for (const auto& c : cases) {
    // A fresh desk for each case keeps the pixels of earlier lines out of the scan, which counts
    // every pixel that is not 0.
    TestDesk t;
    pc().setscreen(12);
    pc().drawline(c.x1, c.y1, c.x2, c.y2, 15, c.style);
    EXPECT_EQ(set_pixels(0, 0, 24, 12), c.expected) << c.what;
  }
}

// Horizontal styled lines of every length up to 40, from both ends, over a screen that is not
// blank: the pixels of the set bits take the colour, all others keep theirs.
TEST(DrawLine, AStyledRunChangesOnlyThePixelsOfItsSetBits) {
  TestDesk t;
  pc().setscreen(12);
  for (int len = 1; len <= 40; ++len) {
    // The lengths run past two full turns of the 16-bit pattern, so whole and partial repeats of
    // each style are covered.
    for (const uint16_t style : {uint16_t(0xB5C3), uint16_t(0x0F0F), uint16_t(0x8421)}) {
      for (const bool backwards : {false, true}) {
        // The background cycles through colours 1 to 5, never 0 or 9. A gap wrongly cleared to 0
        // or wrongly painted with 9 therefore shows up. It is laid down again for each run because
        // the previous line left its pixels there.
        for (int x = 0; x < 64; ++x) pc().setpixel(x, 7, 1 + x % 5);
        const int x1 = 10, x2 = 10 + len - 1;
        if (backwards) pc().drawline(x2, 7, x1, 7, 9, style);
        else pc().drawline(x1, 7, x2, 7, 9, style);
        for (int x = 0; x < 64; ++x) {
          // The offset is taken from the left end even when the line is drawn backwards. For
          // 8421h, bits 15, 10, 5 and 0 are set, so a long line paints x = 10, 15, 20 and 25, and
          // then 26 where the pattern starts over.
          const bool on = x >= x1 && x <= x2 && ((style >> (15 - (x - x1) % 16)) & 1);
          ASSERT_EQ(pc().screen().pixel(x, 7), on ? 9 : 1 + x % 5)
              << "length " << len << ", style " << std::hex << style << std::dec << ", x " << x;
        }
      }
    }
  }
}

TEST(DrawLine, NeverTouchesOutsideTheScreen) {
  TestDesk t;
  pc().setscreen(13);
  // The ends lie far beyond the 320x200 screen. The diagonal has slope 1 and passes through (0,
  // 0); the vertical line runs upwards in the last column and is cut to rows 199 to 0.
  pc().drawline(-30000, -30000, 30000, 30000, 5, -1);
  pc().drawline(319, 250, 319, -250, 6, -1);
  EXPECT_EQ(pc().screen().pixel(0, 0), 5);
  EXPECT_EQ(pc().screen().pixel(319, 0), 6);
  EXPECT_EQ(pc().screen().pixel(319, 199), 6);
}

TEST(DrawRect, StyleCarriesOnAcrossTheSides) {
  // AAAAh on a 4x4 box: bottom bits 15-12, top 11-8, right 7-4, left 3-0; each side is
  // painted at its 1st and 3rd pixel.
  TestDesk t;
  pc().setscreen(12);
  // Neighbouring sides share a corner, and a clear bit leaves what another side painted. The top
  // side's 4th bit is clear, yet (3, 0) is set by the right side's first bit. At (3, 3) both the
  // bottom's and the right side's 4th bits are clear, so it stays blank.
  pc().drawrect(0, 0, 3, 3, 15, 0xAAAA);
  EXPECT_PIXELS((std::vector<std::string>{
                    "#.##",
                    "....",
                    "#..#",
                    "#.#.",
                }),
                0, 0);
}

TEST(DrawRect, ContinuesThePatternRatherThanRestarting) {
  // 8000h: only the first pixel of the whole outline, the bottom left corner.
  TestDesk t;
  pc().setscreen(12);
  pc().drawrect(0, 0, 3, 3, 15, 0x8000);
  // Four sides of 4 pixels use the 16 bits exactly once. Restarting the pattern on each side would
  // also paint (0, 0) and (3, 0).
  EXPECT_EQ(set_pixels(0, 0, 5, 5), (Points{{0, 3}}));
}

TEST(FillRect, ClipsToTheScreen) {
  TestDesk t;
  pc().setscreen(13);
  // Only one pixel of this box is on the screen. Its left and upper neighbours must stay 0, which
  // shows that the box was cut and not shifted inwards.
  pc().fillrect(319, 199, 400, 300, 9);
  EXPECT_EQ(pc().screen().pixel(319, 199), 9);
  EXPECT_EQ(pc().screen().pixel(318, 199), 0);
  EXPECT_EQ(pc().screen().pixel(319, 198), 0);
  pc().setscreen(12);
  pc().fillrect(0, 0, 639, 479, 4);
  EXPECT_TRUE(area_is(0, 0, 639, 479, 4));
}

TEST(Colours, ArgumentRulesInBothModes) {
  TestDesk t;
  pc().setscreen(12);
  pc().fillrect(0, 0, 9, 9, 248);
  EXPECT_EQ(pc().screen().pixel(0, 0), 15) << "above 15 draws as 15 in mode 12";
  // The first -1 is the colour, the second the solid style. In setpixel below, -1 reaches the same
  // 15 by another way: its low 8 bits are 255, which is then limited to 15.
  pc().drawline(0, 20, 5, 20, -1, -1);
  EXPECT_EQ(pc().screen().pixel(0, 20), 15) << "-1 is the default foreground";
  pc().setpixel(0, 30, -1);
  EXPECT_EQ(pc().screen().pixel(0, 30), 15) << "-1 to setpixel is 255, drawn as 15";
  pc().setpixel(1, 30, 256 + 3);
  EXPECT_EQ(pc().screen().pixel(1, 30), 3) << "only the low 8 bits count";
  pc().setscreen(13);
  // Mode 13 keeps the full 8-bit value, so 248 is stored as it is. Its default DAC entry is black,
  // so the pixel's number has to be checked, not just the colour it shows.
  pc().fillrect(0, 0, 9, 9, 248);
  EXPECT_EQ(pc().screen().pixel(0, 0), 248);
  EXPECT_EQ(pc().screen().dac().entry(248), (DacEntry{0, 0, 0}));
}

TEST(Coordinates, RealsRoundHalfToEven) {
  TestDesk t;
  pc().setscreen(12);
  pc().setpixel(2.5f, 0, 1);
  pc().setpixel(3.5f, 0, 2);
  pc().setpixel(0, 1.49f, 3);
  EXPECT_EQ(pc().screen().pixel(2, 0), 1);
  EXPECT_EQ(pc().screen().pixel(4, 0), 2);
  EXPECT_EQ(pc().screen().pixel(0, 1), 3);
  // Rounding halves upwards would have put 2.5 on this pixel. Half to even sends 2.5 to 2 and 3.5
  // to 4, so column 3 stays blank.
  EXPECT_EQ(pc().screen().pixel(3, 0), 0);
}

TEST(SetScreen, DefaultPalettes) {
  TestDesk t;
  pc().setscreen(13);
  // The reference is kept across the port writes and the later mode switch, so the checks rely on
  // it showing the current entries, not a copy.
  const auto& dac = pc().screen().dac();
  EXPECT_EQ(dac.entry(6), (DacEntry{42, 21, 0}));
  EXPECT_EQ(dac.entry(16), (DacEntry{0, 0, 0}));
  EXPECT_EQ(dac.entry(23), (DacEntry{24, 24, 24}));
  EXPECT_EQ(dac.entry(31), (DacEntry{63, 63, 63}));
  // Nine rings of 24 entries fill 32 to 247. The first three peak at 63, the next three at 28 and
  // the last three at 16; within each group the lowest channel rises from ring to ring. Entry 40
  // is 8 of 24 steps into the first ring.
  const std::pair<int, DacEntry> ring_starts[] = {
      {32, {0, 0, 63}},    {56, {31, 31, 63}},  {80, {45, 45, 63}},  {104, {0, 0, 28}}, {128, {14, 14, 28}},
      {152, {20, 20, 28}}, {176, {0, 0, 16}},   {200, {8, 8, 16}},   {224, {11, 11, 16}}};
  for (const auto& [entry, colour] : ring_starts) EXPECT_EQ(dac.entry(entry), colour) << entry;
  EXPECT_EQ(dac.entry(40), (DacEntry{63, 0, 0})) << "a ring reaches red a third of the way round";
  EXPECT_EQ(dac.entry(255), (DacEntry{0, 0, 0}));

  // One index write is followed by data bytes in the order red, green, blue. After the third byte
  // the index moves on by itself, so the next three bytes fill entry 4. The 70 is cut to 6 bits:
  // 70 - 64 = 6.
  pc().outport(kDacWriteIndex, 3);
  pc().outport(kDacData, 1);
  pc().outport(kDacData, 2);
  pc().outport(kDacData, 3);
  pc().outport(kDacData, 70);  // entry 4 starts; only 6 bits count
  pc().outport(kDacData, 5);
  pc().outport(kDacData, 6);
  EXPECT_EQ(dac.entry(3), (DacEntry{1, 2, 3}));
  EXPECT_EQ(dac.entry(4), (DacEntry{6, 5, 6}));

  pc().setscreen(12);
  EXPECT_EQ(dac.entry(3), (DacEntry{0, 42, 42}));
  EXPECT_EQ(dac.entry(7), (DacEntry{42, 42, 42}));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pc().screen().attribute_register(i), i);
}

// The text mode shows its sixteen colours through its own attribute mapping whatever the
// desktop loaded, and the desktop mode maps colour v to entry v again afterwards.
TEST(SetScreen, AttributeMappingsOfTheTextAndDesktopModes) {
  TestDesk t;
  pc().setscreen(12);
  pc().outport(kDacWriteIndex, 0);
  // 192 bytes fill entries 0 to 63, which covers the highest entry that the text mapping uses,
  // 3Fh. Any entry the mode switch failed to reload would still show 9, 9, 9.
  for (int i = 0; i < 3 * 64; ++i) pc().outport(kDacData, 9);
  pc().setscreen(0);
  const uint8_t text_map[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pc().screen().attribute_register(i), text_map[i]) << i;
  // A colour is looked up in two steps: the attribute register gives the DAC entry, and the entry
  // gives the colour. Colour 6 goes through entry 14h and colour 8 through 38h.
  const auto shown = [](int colour) { return pc().screen().dac().entry(pc().screen().attribute_register(colour)); };
  EXPECT_EQ(shown(1), (DacEntry{0, 0, 42}));
  EXPECT_EQ(shown(6), (DacEntry{42, 21, 0})) << "brown";
  EXPECT_EQ(shown(7), (DacEntry{42, 42, 42}));
  EXPECT_EQ(shown(8), (DacEntry{21, 21, 21}));
  EXPECT_EQ(shown(14), (DacEntry{63, 63, 21}));

  pc().outport(kDacWriteIndex, 16);
  for (int v : {30, 30, 30}) pc().outport(kDacData, v);
  pc().setscreen(12);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pc().screen().attribute_register(i), i) << i;
  EXPECT_EQ(pc().screen().dac().entry(16), (DacEntry{0, 0, 0})) << "the border's entry";
  EXPECT_EQ(pc().screen().dac().entry(6), (DacEntry{42, 21, 0}));
}

TEST(SetScreen, TheSameModeChangesNothing) {
  TestDesk t;
  pc().setscreen(12);
  pc().fillrect(0, 0, 10, 10, 5);
  pc().outport(kDacWriteIndex, 5);
  for (int v : {1, 2, 3}) pc().outport(kDacData, v);
  // Setting the current mode again neither clears the screen nor reloads the palette, so the box
  // and the changed entry 5 both survive.
  pc().setscreen(12);
  EXPECT_EQ(pc().screen().pixel(10, 10), 5);
  EXPECT_EQ(pc().screen().dac().entry(5), (DacEntry{1, 2, 3}));
  EXPECT_EQ(t.host().trace_lines().size(), 1u) << "only the first switch is a mode change";
}

TEST(SetScreen, DrawingInTextModeIsIllegal) {
  TestDesk t;
  pc().setscreen(0);
  EXPECT_EQ(error_of([] { pc().fillrect(0, 0, 1, 1, 1); }), err::kIllegalFunctionCall);
  EXPECT_EQ(error_of([] { pc().setscreen(7); }), err::kIllegalFunctionCall);
}

TEST(Print, NumbersCursorWrapAndScroll) {
  TestDesk t;
  pc().setscreen(12);
  pc().printnum(53);
  pc().printnum(-7);
  pc().printtext("Code");
  pc().printnum(0);
  EXPECT_EQ(pc().screen().text_char(1, 1), ' ');
  EXPECT_EQ(pc().screen().text_char(1, 2), '5');
  EXPECT_EQ(pc().screen().text_char(1, 4), ' ');
  EXPECT_EQ(pc().screen().text_char(2, 1), '-');
  EXPECT_EQ(pc().screen().text_char(2, 2), '7');
  EXPECT_EQ(pc().screen().text_char(3, 5), ' ');
  EXPECT_EQ(pc().screen().text_char(3, 6), '0');
  EXPECT_EQ(pc().screen().cursor_line(), 4);

  pc().clearscreen();
  pc().printtext(std::string(85, 'x'));
  EXPECT_EQ(pc().screen().cursor_line(), 2);
  EXPECT_EQ(pc().screen().cursor_col(), 6);

  // Printing past line 29 scrolls lines 1-29; line 30 stays.
  pc().clearscreen();
  for (int i = 1; i <= 30; ++i) pc().printline(std::string(1, char('A' + i % 26)));
  EXPECT_EQ(pc().screen().cursor_line(), 29);
  EXPECT_EQ(pc().screen().text_char(28, 1), 'A' + 30 % 26);
  EXPECT_EQ(pc().screen().text_char(1, 1), 'A' + 3);
  EXPECT_EQ(pc().screen().text_char(30, 1), ' ');
}

// The grid of each mode: where the cursor wraps, and the last line that scrolls.
TEST(Print, EachModeWrapsAndScrollsItsOwnGrid) {
  struct Case { int mode, cols, rows; };
  for (const Case c : {Case{0, 80, 25}, Case{12, 80, 30}, Case{13, 40, 25}}) {
    TestDesk t;
    pc().setscreen(c.mode);
    pc().printtext(std::string(size_t(c.cols) + 1, 'w'));
    EXPECT_EQ(pc().screen().cursor_line(), 2) << c.mode;
    EXPECT_EQ(pc().screen().cursor_col(), 2) << c.mode;
    pc().clearscreen();
    // The cursor reaches line rows - 1 after rows - 2 lines, and each of the 5 further lines
    // scrolls once. The top line is then i = 6, which is 'G' in every mode.
    for (int i = 1; i <= c.rows + 3; ++i) pc().printline(std::string(1, char('A' + i)));
    EXPECT_EQ(pc().screen().cursor_line(), c.rows - 1) << c.mode;
    EXPECT_EQ(pc().screen().text_char(c.rows - 2, 1), 'A' + c.rows + 3) << c.mode << ": the last line printed";
    EXPECT_EQ(pc().screen().text_char(c.rows - 1, 1), ' ') << c.mode;
    EXPECT_EQ(pc().screen().text_char(1, 1), 'G') << c.mode << ": scrolled five times";
  }
}

// The window shows a new frame only when the generation moves: a pass that paints what is
// there already must leave it, and every visible change must move it.
TEST(Generation, MovesOnEveryVisibleChangeAndOnlyThen) {
  TestDesk t;
  pc().setscreen(12);
  const auto scene = [] {
    pc().fillrect(0, 0, 639, 479, 3);
    pc().drawrect(10, 10, 100, 60, 4, 0xF0F0);
    pc().drawline(0, 200, 200, 233, 5, -1);
    pc().setpixel(300, 300, 6);
    pc().outport(kDacWriteIndex, 7);
    for (int v : {10, 20, 30}) pc().outport(kDacData, v);
  };
  struct Case {
    const char* what;
    void (*draw)();
    bool changes;
  };
  const Case cases[] = {
      {"the same box filled again", [] { pc().fillrect(400, 400, 500, 450, 3); }, false},
      {"the same styled outline", [] { pc().drawrect(10, 10, 100, 60, 4, 0xF0F0); }, false},
      {"the same slanted line", [] { pc().drawline(0, 200, 200, 233, 5, -1); }, false},
      {"the same pixel", [] { pc().setpixel(300, 300, 6); }, false},
      {"a DAC entry given its own colour", [] { pc().outport(kDacWriteIndex, 7); for (int v : {10, 20, 30}) pc().outport(kDacData, v); }, false},
      {"a line wholly off the screen", [] { pc().drawline(-50, -5, -10, -1, 9, -1); }, false},
      {"one pixel of a box in a new colour", [] { pc().fillrect(639, 479, 639, 479, 2); }, true},
      {"an outline whose gaps differ", [] { pc().drawrect(10, 10, 100, 60, 4, 0x0F0F); }, true},
      {"a slanted line in a new colour", [] { pc().drawline(0, 200, 200, 233, 1, -1); }, true},
      {"a pixel in a new colour", [] { pc().setpixel(300, 300, 7); }, true},
      {"a DAC entry's blue only", [] { pc().outport(kDacWriteIndex, 7); for (int v : {10, 20, 31}) pc().outport(kDacData, v); }, true},
      {"text printed in the same place", [] { pc().printtext("A"); }, true},
  };
  for (const Case& c : cases) {
    // The scene is painted again before each case because earlier cases may have changed it. The
    // generation is read only afterwards, so that the scene's own changes do not count.
    scene();
    const uint64_t before = pc().screen().generation();
    c.draw();
    EXPECT_EQ(pc().screen().generation() != before, c.changes) << c.what;
  }
  pc().setscreen(13);
  uint64_t before = pc().screen().generation();
  pc().videobyte(100, 0);
  EXPECT_EQ(pc().screen().generation(), before) << "a frame buffer byte written with its value";
  pc().videobyte(100, 9);
  EXPECT_NE(pc().screen().generation(), before) << "a frame buffer byte given a new value";
  // The value is read again here; otherwise the frame buffer write above would already make the
  // numbers differ and the mode switch would go untested.
  before = pc().screen().generation();
  pc().setscreen(0);
  EXPECT_NE(pc().screen().generation(), before) << "a mode switch";
}

}  // namespace
}  // namespace vesk::test
