// Window files and frames: the header read into the window table, the errors of a missing, short
// or overflowing header, and the frame drawn in the active or inactive look or not at all.
#include <gtest/gtest.h>

#include "windows/window_test_desk.h"
#include "windows/windows.h"

namespace vesk::test {
namespace {

TEST(LoadWindow, ReadsTheRectangleAndTitleAndClosesTheFile) {
  WindowDesk t;
  t.t.write("win\\a.win", "16,24,316,262,\"Hello, world\"\r\nBeep\r\n");
  t.t.write("win\\b.win", "1,2,3,4,Hello, world\r\n");
  loadwindow("win\\a.win", 2);
  const DesktopState& d = desk();
  EXPECT_EQ(d.winx1[2], 16);
  EXPECT_EQ(d.winy1[2], 24);
  EXPECT_EQ(d.winx2[2], 316);
  EXPECT_EQ(d.winy2[2], 262);
  EXPECT_EQ(d.wintitle[2], "Hello, world");
  EXPECT_EQ(pc().files().find(2), nullptr);
  loadwindow("win\\b.win", 1);
  EXPECT_EQ(d.wintitle[1], "Hello") << "an unquoted comma ends the title";
}

TEST(LoadWindow, ABadHeaderIsAnErrorAndLeavesTheSlotAsItWas) {
  struct Case {
    const char* file;
    int error;
  };
  const Case cases[] = {
      {"1,2,3,4\r\n", err::kInputPastEnd},
      {"", err::kInputPastEnd},
      {"1,2,40000,4,T\r\n", err::kOverflow},
  };
  for (const Case& c : cases) {
    WindowDesk t;
    t.window(1, 10, 20, 30, 40);
    t.t.write("bad.win", c.file);
    EXPECT_EQ(error_of([] { loadwindow("bad.win", 1); }), c.error) << c.file;
    EXPECT_EQ(desk().winx1[1], 10);
    EXPECT_EQ(desk().winx2[1], 30);
    EXPECT_EQ(t.t.read("bad.win"), c.file);
  }
  WindowDesk t;
  EXPECT_EQ(error_of([] { loadwindow("missing.win", 1); }), err::kFileNotFound);
  EXPECT_FALSE(t.t.exists("missing.win"));
}

TEST(DrawWindow, FramesInTheActiveOrInactiveLookAndSkipsAnEmptySlot) {
  WindowDesk t;
  t.window(1, 100, 100, 300, 250);
  t.window(2, 0, 100, 0, 250);  // x1 and x2 both 0: no window
  desk().activewin = 1;
  drawwindow(2);
  EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground));
  drawwindow(1);
  EXPECT_EQ(pc().screen().pixel(150, 110), kActiveTitle);
  EXPECT_EQ(pc().screen().pixel(150, 200), kApp);
  desk().activewin = 2;
  drawwindow(1);
  EXPECT_EQ(pc().screen().pixel(150, 110), kInactiveTitle);
  EXPECT_EQ(error_of([] { drawwindow(3); }), err::kSubscriptOutOfRange);
}

}  // namespace
}  // namespace vesk::test
