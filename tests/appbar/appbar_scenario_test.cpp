// The app bar in the whole program on the default desktop: the exit icon's click ends it in
// text mode with status 0, the hide icon and the strip collapse and show the bar, a window
// dragged low while the bar was hidden moves up above it when the bar comes back, F7 shows the
// bar while it stays collapsed, and F5 redraws the windows in the next title colour.
#include <gtest/gtest.h>

#include "state/desktop_state.h"
#include "host/png_file.h"
#include "support/test_desk_run.h"

namespace vesk::test {
namespace {

// The default desktop, with a boot picture of one pixel when the build has made none.
struct DefaultDesk {
  TestDesk t;
  DefaultDesk() {
    t.copy_default_desk();
    if (!t.exists("gfx\\boot.gif"))
      t.write("gfx\\boot.gif", std::string("GIF89a\x01\0\x01\0\x80\0\0"  // 1x1, two colours
                                             "\0\0\0\xff\xff\xff"            // black, white
                                             "\x2c\0\0\0\0\x01\0\x01\0\0"  // the image at (0, 0)
                                             "\x02\x02\x44\x01\0\x3b",        // clear, 0, end
                                             35));
    t.default_settings();
  }
};

TEST(AppBarScenario, TheExitIconEndsTheProgramInTextModeWithStatusZero) {
  DefaultDesk d;
  d.t.script("passes 5\nclick 163 458\npasses 5\n");
  const RunResult r = run_test_desk(d.t);
  EXPECT_EQ(r.end, RunEnd::kProgram);
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> events = r.events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "mode 0");
  EXPECT_EQ(events.back(), "end program 0");
  EXPECT_EQ(r.count("trap"), 0);
}

// The gallery window, (330, 48)-(624, 330) and active, is grabbed 7 rows below its top and
// dragged down while the bar is hidden, to a bottom row of 470; the strip brings the bar back
// and the window up by 18 rows.
TEST(AppBarScenario, AWindowDraggedLowMovesUpWhenTheBarIsShownAgain) {
  DefaultDesk d;
  const std::string low = d.t.host_path("low.png");
  d.t.script(
      "passes 5\n"
      "click 185 460\n"  // the hide icon, entry 2
      "move 400 55\ndown\npasses 2\nmove 400 195\npasses 2\nup\npasses 3\n"
      "shot " + low + "\n"
      "click 300 476\npasses 3\n");
  const RunResult r = run_test_desk(d.t);
  ASSERT_EQ(r.end, RunEnd::kHost);
  EXPECT_EQ(r.count("trap"), 0);

  const IndexedImage before = read_png(low);
  for (int x = 330; x <= 624; ++x) ASSERT_EQ(before.at(x, 470), 0) << "the window's bottom row at 470, x " << x;
  EXPECT_EQ(before.at(300, 460), desk().bgcolour) << "the panel was hidden";

  const DesktopState& s = desk();
  EXPECT_EQ(s.panelshown, 1);
  EXPECT_EQ(s.winy1[2], 170);
  EXPECT_EQ(s.winy2[2], 452);
  EXPECT_EQ(s.winy2[1], 262) << "the welcome window stays";
  EXPECT_TRUE(area_is(330, 170, 624, 170, 0));
  EXPECT_TRUE(area_is(330, 452, 624, 452, 0));
  EXPECT_TRUE(area_is(160, 475, 480, 479, s.panelcolour)) << "the full panel is back";
}

TEST(AppBarScenario, F7WhileCollapsedShowsTheBarButOnlyTheStripAnswers) {
  DefaultDesk d;
  const std::string collapsed = d.t.host_path("collapsed.png");
  d.t.script(
      "passes 5\nclick 185 460\nkey F7\npasses 3\n"
      "click 163 458\n"  // the exit icon, drawn but not answering
      "shot " + collapsed + "\n"
      "click 300 476\n"  // the strip's area shows the bar
      "click 163 458\npasses 5\n");
  const RunResult r = run_test_desk(d.t);
  EXPECT_EQ(r.end, RunEnd::kProgram);
  EXPECT_EQ(r.events().back(), "end program 0");
  EXPECT_EQ(desk().panelcolour, 9);
  EXPECT_EQ(desk().panelshown, 1) << "the program ended from the shown bar";

  ASSERT_TRUE(d.t.exists("collapsed.png")) << "the exit icon ended the program while collapsed";
  const IndexedImage shot = read_png(collapsed);
  EXPECT_EQ(shot.at(300, 460), 9) << "the full panel in the new colour";
  EXPECT_EQ(shot.at(159, 454), 7);
}

// F5 moves the active title colour on, and the next pass with the button up redraws the
// windows in it: the gallery window's title square (608-622, 50-64) takes the new colour.
TEST(AppBarScenario, F5RedrawsTheActiveTitleBarInTheNextColour) {
  DefaultDesk d;
  d.t.script("passes 5\nkey F5\npasses 3\n");
  const RunResult r = run_test_desk(d.t);
  ASSERT_EQ(r.end, RunEnd::kHost);
  EXPECT_EQ(desk().activetitlecolour, 10);
  EXPECT_EQ(desk().dragmode, 0);
  EXPECT_TRUE(area_is(608, 50, 622, 64, 10));
}

}  // namespace
}  // namespace vesk::test
