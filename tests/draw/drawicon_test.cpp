// Icon bitmaps on the headless host: placement, transparency, the ways items may be laid out,
// limits of 0 and below, and files that end too soon.
#include <gtest/gtest.h>

#include "draw/drawicon.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

constexpr int kPaper = 6;

struct IconDesk {
  TestDesk t;
  explicit IconDesk(const std::string& icon) {
    t.write("icons\\i.ico", icon);
    pc().setscreen(12);
    pc().fillrect(0, 0, 639, 479, kPaper);
  }
};

int error_of(const Bytes& name, int16_t x, int16_t y) {
  try {
    drawicon(name, x, y);
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(DrawIcon, PaintsBelowAndRightOfXYWithColoursOf16AndMoreSeeThrough) {
  IconDesk d("2, 1, 4, 16\r\n");
  drawicon("icons\\i.ico", 10, 20);
  EXPECT_EQ(pc().screen().pixel(11, 21), 4);
  EXPECT_EQ(pc().screen().pixel(12, 21), kPaper);
  EXPECT_TRUE(area_is(0, 0, 639, 20, kPaper));
  EXPECT_TRUE(area_is(0, 21, 10, 21, kPaper));
  EXPECT_TRUE(area_is(12, 21, 639, 479, kPaper));
  EXPECT_EQ(pc().freefile(), 1) << "closed again";
}

TEST(DrawIcon, ColourNumbers) {
  // 15 paints, 16 and 255 are see-through, -1 paints 15 (its low 8 bits, above 15 in this mode).
  IconDesk d("6,1\r\n0,15,16,255,-1,7\r\n");
  drawicon("icons\\i.ico", 0, 0);
  EXPECT_PIXELS((std::vector<std::string>{".#66#7"}), 1, 1);
}

TEST(DrawIcon, TheLayoutOfTheItemsDoesNotMatter) {
  const char* layouts[] = {
      "3,2\r\n1,2,3\r\n4,5,6\r\n",           // a row a line
      "3,2,1,2,3,4,5,6\r\n",                 // all on one line
      "3\r\n2\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n",  // one item a line
      "3 2 1 2 3 4 5 6\r\n",                 // spaces
      "3,2\r\n1,2,3\r\n4,5,6\r\n9,9,9,9\r\n",  // items after the last pixel are never read
  };
  for (const char* icon : layouts) {
    IconDesk d(icon);
    drawicon("icons\\i.ico", 100, 200);
    EXPECT_PIXELS((std::vector<std::string>{"6666", "6123", "6456", "6666"}), 100, 200) << icon;
  }
}

TEST(DrawIcon, LimitsOfZeroOrBelowReadNoColour) {
  // Each file ends right after its two limits: reading a colour would fail with error 62.
  for (const char* icon : {"3,0\r\n", "0,3\r\n", "0,0\r\n", "-2,4\r\n", "4,-2\r\n", "-5,-5\r\n"}) {
    IconDesk d(icon);
    EXPECT_EQ(error_of("icons\\i.ico", 10, 10), 0) << icon;
    EXPECT_TRUE(area_is(0, 0, 639, 479, kPaper)) << icon;
    EXPECT_EQ(pc().freefile(), 1) << icon;
  }
}

TEST(DrawIcon, PartlyOffTheScreen) {
  IconDesk d("3,3,1,2,3,4,5,6,7,8,9\r\n");
  EXPECT_EQ(error_of("icons\\i.ico", 637, 477), 0);  // covers (638..640, 478..480)
  EXPECT_PIXELS((std::vector<std::string>{"12", "45"}), 638, 478);
  EXPECT_EQ(error_of("icons\\i.ico", -2, -2), 0);  // covers (-1..1, -1..1)
  EXPECT_PIXELS((std::vector<std::string>{"56", "89"}), 0, 0);
  EXPECT_EQ(error_of("icons\\i.ico", 32767, 32767), 0);  // nowhere near the screen
  EXPECT_EQ(error_of("icons\\i.ico", -32768, -32768), 0);
}

TEST(DrawIcon, FilesThatEndTooSoonOrAreMissing) {
  {
    SCOPED_TRACE("fewer items: the pixels before the end, then error 62 with the file still open");
    IconDesk d("3,2,1,2,3,4\r\n");
    EXPECT_EQ(error_of("icons\\i.ico", 0, 0), 62);
    EXPECT_PIXELS((std::vector<std::string>{"123", "466"}), 1, 1);
    EXPECT_EQ(pc().freefile(), 2);
  }
  {
    SCOPED_TRACE("a width of 30000 with a few items ends at the end of the file");
    IconDesk d("30000,30000,1,1,1\r\n");
    EXPECT_EQ(error_of("icons\\i.ico", 0, 0), 62);
  }
  {
    SCOPED_TRACE("an empty file has no width");
    IconDesk d("");
    EXPECT_EQ(error_of("icons\\i.ico", 0, 0), 62);
  }
  {
    SCOPED_TRACE("a missing file");
    IconDesk d("");
    EXPECT_EQ(error_of("icons\\none.ico", 0, 0), 53);
    EXPECT_FALSE(d.t.exists("icons\\none.ico"));
  }
  {
    SCOPED_TRACE("a number beyond 16 bits");
    IconDesk d("2,1,40000,1\r\n");
    EXPECT_EQ(error_of("icons\\i.ico", 0, 0), 6);
  }
}

TEST(DrawIcon, TakesTheLowestFreeNumberBesideFilesTheCallerHolds) {
  IconDesk d("1,1,9\r\n");
  d.t.write("held.txt", "x");
  pc().openbinary("held.txt", 1);
  drawicon("icons\\i.ico", 0, 0);
  EXPECT_EQ(pc().screen().pixel(1, 1), 9);
  EXPECT_EQ(pc().freefile(), 2);
}

}  // namespace
}  // namespace vesk::test
