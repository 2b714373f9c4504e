// Frames: the busy box's rows and areas, the bevel corners, the active and inactive looks, and a
// title that stays at x1 + 2 wherever the window is.
#include <gtest/gtest.h>

#include <vector>

#include "draw/drawframe.h"
#include "draw/font_fixture.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

constexpr int kActiveTitle = 1, kInactiveTitle = 8, kApp = 14, kBackground = 5;

// mssans with a one-pixel "B" and a full-width row for "W".
struct FrameDesk {
  TestDesk t;
  FrameDesk() {
    t.write("fonts\\mssans.fnt", FontBytes().glyph(34, 4, {0x8000}).glyph(55, 16, {0xFFFF}).bytes());
    desk().activetitlecolour = kActiveTitle;
    desk().inactivetitlecolour = kInactiveTitle;
    desk().appcolour = kApp;
    pc().setscreen(12);
    pc().fillrect(0, 0, 639, 479, kBackground);
  }
};

TEST(DrawFrame, TheBusyBox) {
  FrameDesk d;
  drawframe(170, 165, 480, 315, "B", 1);
  // Top left corner: outline, light bevel, title bar fill with the title's one pixel at (172, 167).
  EXPECT_PIXELS((std::vector<std::string>{
                    "5555555",
                    "5......",
                    "5.77777",
                    "5.7.111",
                    "5.71111",
                }),
                169, 164);
  // Top right corner: the dark column x2 - 18, the light x2 - 17, the square, the dark right side
  // (darker than the light top where they meet).
  EXPECT_PIXELS((std::vector<std::string>{
                    "....................",
                    "7777777777777777773.",
                    "1371111111111111113.",
                    "1371111111111111113.",
                }),
                461, 165);
  // The bottom of the title bar, the separator at row 183 and the top of the client area.
  EXPECT_PIXELS((std::vector<std::string>{
                    ".71111111",
                    ".33333333",
                    ".........",
                    ".77777777",
                    ".7eeeeeee",
                }),
                170, 181);
  EXPECT_TRUE(area_is(170, 183, 480, 183, 0));
  EXPECT_TRUE(area_is(172, 185, 478, 313, kApp));
  EXPECT_TRUE(area_is(173, 167, 460, 181, kActiveTitle));
  EXPECT_TRUE(area_is(464, 167, 478, 181, kActiveTitle));  // the title square
  EXPECT_PIXELS((std::vector<std::string>{"e3.", "33.", "..."}), 478, 313);  // bottom right
  EXPECT_EQ(pc().screen().pixel(479, 184), 3);  // the client area's bevel corner is dark too
  EXPECT_EQ(pc().screen().pixel(481, 316), kBackground);
}

TEST(DrawFrame, ActiveAndInactiveDifferOnlyInTheTitleBarFill) {
  std::vector<uint8_t> looks[3];
  const int16_t flags[3] = {1, 0, 2};
  for (int i = 0; i < 3; ++i) {
    FrameDesk d;
    drawframe(100, 50, 300, 200, "B", flags[i]);
    looks[i] = pc().screen().pixels();
  }
  EXPECT_EQ(looks[1], looks[2]) << "2 is inactive as well";
  int differing = 0;
  for (size_t i = 0; i < looks[0].size(); ++i) {
    if (looks[0][i] == looks[1][i]) continue;
    const int x = int(i % 640), y = int(i / 640);
    ++differing;
    ASSERT_TRUE(x >= 102 && x <= 298 && y >= 52 && y <= 66 && x != 282 && x != 283) << x << "," << y;
    ASSERT_EQ(looks[0][i], kActiveTitle);
    ASSERT_EQ(looks[1][i], kInactiveTitle);
  }
  EXPECT_EQ(differing, (298 - 102 + 1 - 2) * 15 - 1);  // all of the fill but the title's pixel
}

TEST(DrawFrame, TheTitleStartsAtX1Plus2WhereverTheWindowIs) {
  // "W" paints 16 pixels from the line start. At x1 = -3 the title starts at -1, at x1 = -4 at
  // -2: never centred or right-aligned on the screen.
  for (int16_t x1 : {-3, -4}) {
    FrameDesk d;
    drawframe(x1, 50, 200, 150, "W", 1);
    EXPECT_TRUE(area_is(0, 52, x1 + 2 + 15, 52, 0)) << x1;
    EXPECT_TRUE(area_is(201, 52, 639, 52, kBackground)) << x1;
  }
}

TEST(DrawFrame, AWideTitleRunsOverTheSquareAndBeyond) {
  FrameDesk d;
  drawframe(100, 50, 140, 150, "WWWW", 1);  // 64 pixels from x = 102
  EXPECT_TRUE(area_is(102, 52, 165, 52, 0));
  EXPECT_EQ(pc().screen().pixel(166, 52), kBackground);
}

TEST(DrawFrame, WithoutAFontTheFrameHasNoTitle) {
  TestDesk t;
  t.write("fonts\\keep.txt", "");
  desk().activetitlecolour = kActiveTitle;
  pc().setscreen(12);
  drawframe(170, 165, 480, 315, "B", 1);
  EXPECT_TRUE(area_is(172, 167, 460, 181, kActiveTitle));
  EXPECT_FALSE(t.exists("fonts\\mssans.fnt"));
}

}  // namespace
}  // namespace vesk::test
