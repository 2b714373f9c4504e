// pollinput: which pixels the exit and hide icons and the strip answer, the clicks it ignores,
// the buttons it polls on every pass, and the colour keys.
#include <gtest/gtest.h>

#include "appbar/appbar.h"
#include "appbar/appbar_test_desk.h"
#include "core/shutdown.h"

namespace vesk::test {
namespace {

const Bytes kF5("\0?", 2), kF6("\0@", 2), kF7("\0A", 2);

// A shown bar whose first entry has the command; its icon's corner is (162, 457), so it answers
// columns 163 to 177 and rows 458 to 472.
struct OneEntryBar : AppBarDesk {
  explicit OneEntryBar(const std::string& command) {
    dot_icon("a.ico", 2);
    appbar({{"a.ico", command}});
    drawappbar();
    desk().panelshown = 1;
  }
  static void pass(int16_t left, int16_t x, int16_t y) {
    mouse(left, x, y);
    try {
      pollinput();
    } catch (const ExitGuiRequest&) {
      shutdown();  // as the main loop answers the exit icon
    }
  }
};

struct Point {
  int16_t x, y;
  bool hits;
};

TEST(PollInput, TheExitIconShutsDownOnlyFromInsideItsSquare) {
  const Point points[] = {
      {163, 458, true}, {177, 472, true}, {170, 465, true},  // the first, the last and a middle pixel
      {162, 458, false}, {163, 457, false}, {178, 458, false}, {163, 473, false},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ")");
    OneEntryBar t("exitgui");
    if (p.hits) {
      try {
        OneEntryBar::pass(-1, p.x, p.y);
        ADD_FAILURE() << "the program did not end";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
      }
      EXPECT_EQ(pc().screen().mode(), 0);
    } else {
      OneEntryBar::pass(-1, p.x, p.y);
      EXPECT_EQ(pc().screen().mode(), 12);
    }
  }
}

TEST(PollInput, IgnoresClicksWhileWindowsAreSuspendedOrTheBarIsCollapsed) {
  struct Case {
    const char* name;
    int16_t dragmode, left, panelshown;
  };
  const Case cases[] = {
      {"dragmode", 1, -1, 1},
      {"button up", 0, 0, 1},
      {"collapsed", 0, -1, 0},
      {"a button value that is not -1", 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneEntryBar t("exitgui");
    desk().dragmode = c.dragmode;
    desk().panelshown = c.panelshown;
    OneEntryBar::pass(c.left, 163, 458);
    EXPECT_EQ(pc().screen().mode(), 12);
    EXPECT_EQ(desk().panelshown, c.panelshown);
  }
}

TEST(PollInput, AnOtherCommandIsDrawnAndDoesNothing) {
  OneEntryBar t("notes");
  EXPECT_EQ(pc().screen().pixel(163, 458), 2);
  const std::vector<uint8_t> before = pc().screen().pixels();
  OneEntryBar::pass(-1, 163, 458);
  EXPECT_EQ(pc().screen().pixels(), before);
  EXPECT_EQ(desk().panelshown, 1);
}

TEST(PollInput, HideHoldAndShowByTheStrip) {
  OneEntryBar t("hidepanel");
  OneEntryBar::pass(-1, 163, 458);
  EXPECT_EQ(desk().panelshown, 0);
  EXPECT_TRUE(area_is(160, 475, 480, 479, kPanel));
  EXPECT_TRUE(area_is(160, 455, 480, 472, kBackground));
  OneEntryBar::pass(-1, 163, 458);  // still held: the icon is gone, the strip lies lower
  EXPECT_EQ(desk().panelshown, 0);
  OneEntryBar::pass(0, 163, 458);
  OneEntryBar::pass(-1, 300, 476);
  EXPECT_EQ(desk().panelshown, 1);
  EXPECT_EQ(pc().screen().pixel(163, 458), 2) << "the icon is back";
  OneEntryBar::pass(-1, 300, 476);  // held on: the panel is shown, its icons lie elsewhere
  EXPECT_EQ(desk().panelshown, 1);
}

TEST(PollInput, TheStripAnswersColumns159To481AndRows474To479) {
  const Point points[] = {
      {159, 476, true},  {481, 476, true},  {300, 474, true},  {300, 479, true},
      {158, 476, false}, {482, 476, false}, {300, 473, false}, {100, 476, false},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ")");
    OneEntryBar t("hidepanel");
    togglepanel();
    OneEntryBar::pass(-1, p.x, p.y);
    EXPECT_EQ(desk().panelshown, p.hits ? 1 : 0);
  }
}

// Button 7 of window 1 (the active one) under the pointer, and button 8 of window 2, whose
// look-flag the poll clears without a repaint.
TEST(PollInput, PollsEveryButtonAlsoWhileWindowsAreSuspended) {
  OneEntryBar t("notes");
  DesktopState& d = desk();
  d.activewin = 1;
  d.dragmode = 1;
  auto button = [&d](size_t b, int16_t owner, int16_t x1, int16_t pressed) {
    d.btnx1[b] = x1;
    d.btny1[b] = 100;
    d.btnx2[b] = int16_t(x1 + 40);
    d.btny2[b] = 120;
    d.btnused[b] = 1;
    d.btnowner[b] = owner;
    d.btnpressed[b] = pressed;
  };
  button(7, 1, 100, 0);
  button(8, 2, 200, 1);
  for (const size_t b : {size_t(0), size_t(1), size_t(50)}) button(b, 1, 100, 0);  // on top of 7
  OneEntryBar::pass(-1, 120, 110);
  EXPECT_EQ(d.btnpressed[7], 1);
  EXPECT_EQ(d.btnpressed[1], 1) << "the first polled";
  EXPECT_EQ(d.btnpressed[50], 1) << "the last polled";
  EXPECT_EQ(d.btnpressed[0], 0) << "slot 0 is not polled";
  EXPECT_EQ(pc().screen().pixel(101, 101), 3) << "button 7 is drawn pressed";
  EXPECT_EQ(d.btnpressed[8], 0);
  EXPECT_EQ(pc().screen().pixel(200, 100), kBackground) << "button 8 is not repainted";
  EXPECT_EQ(d.dragmode, 1);
}

TEST(PollInput, F5AndF6CycleTheirColourAndAskForARedraw) {
  struct Case {
    int16_t before, after;
  };
  // Above 15 starts again at 0, whatever the settings gave; below 0 climbs by one.
  const Case cases[] = {{4, 5}, {14, 15}, {15, 0}, {20, 0}, {32767, 0}, {-3, -2}, {-32768, -32767}};
  for (const bool f5 : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << (f5 ? "F5 " : "F6 ") << c.before);
      OneEntryBar t("notes");
      DesktopState& d = desk();
      int16_t& colour = f5 ? d.activetitlecolour : d.appcolour;
      colour = c.before;
      d.keypress = f5 ? kF5 : kF6;
      pollinput();
      EXPECT_EQ(colour, c.after);
      EXPECT_EQ(d.dragmode, 1);
      EXPECT_EQ(d.panelcolour, kPanel);
    }
  }
}

TEST(PollInput, OtherKeysChangeNoColour) {
  for (const Bytes& key : {Bytes(), Bytes("?"), Bytes("\0B", 2), Bytes("\0?x", 3), Bytes("\x01?", 2)}) {
    OneEntryBar t("notes");
    DesktopState& d = desk();
    d.keypress = key;
    pollinput();
    EXPECT_EQ(d.activetitlecolour, kActiveTitle);
    EXPECT_EQ(d.appcolour, kApp);
    EXPECT_EQ(d.panelcolour, kPanel);
    EXPECT_EQ(d.dragmode, 0);
  }
}

TEST(PollInput, F7RedrawsTheFullBarEvenWhenCollapsed) {
  OneEntryBar t("exitgui");
  DesktopState& d = desk();
  togglepanel();
  d.keypress = kF7;
  pollinput();
  EXPECT_EQ(d.panelcolour, kPanel + 1);
  EXPECT_EQ(d.dragmode, 0);
  EXPECT_EQ(d.panelshown, 0) << "the state stays collapsed";
  EXPECT_TRUE(area_is(160, 455, 162, 479, kPanel + 1));
  EXPECT_EQ(pc().screen().pixel(163, 458), 2);

  d.keypress.clear();
  OneEntryBar::pass(-1, 163, 458);  // the exit icon does not answer while collapsed
  EXPECT_EQ(pc().screen().mode(), 12);
  OneEntryBar::pass(0, 163, 458);
  OneEntryBar::pass(-1, 300, 476);  // the strip's area does
  EXPECT_EQ(d.panelshown, 1);
}

}  // namespace
}  // namespace vesk::test
