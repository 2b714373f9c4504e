// Focus and dragging: grabs by the title bar band and the places that do not grab, the outline
// and its drag steps, the pointer limits, focus changes by a click in a body, and the drop
// redraw that puts the active window on top.
#include <gtest/gtest.h>

#include "windows/window_test_desk.h"
#include "windows/windows.h"

namespace vesk::test {
namespace {

// Window 1 at (100, 100)-(300, 250) and window 2 at (250, 200)-(450, 350) overlap; window 2,
// the last listed, has the focus and lies on top.
//
//   100      250   300      450
//    +--------+-----+        100
//    |   1    |     |
//    |        +-----+--------+ 200
//    |        |  (both) 2    |
//    +--------+-----+        | 250
//             |              |
//             +--------------+ 350
struct TwoWindows : WindowDesk {
  TwoWindows() {
    window(1, 100, 100, 300, 250);
    window(2, 250, 200, 450, 350);
    desk().wincount = 2;
    desk().activewin = 2;
  }
  static void pass(int16_t left, int16_t x, int16_t y) {
    mouse(left, x, y);
    dragwindows();
  }
};

TEST(DragWindows, AGrabByTheTitleBarPaintsTheOutline) {
  TwoWindows t;
  drawwindow(1);
  drawwindow(2);
  TwoWindows::pass(-1, 350, 210);
  const DesktopState& d = desk();
  EXPECT_EQ(d.dragmode, 1);
  EXPECT_EQ(d.activewin, 2);
  EXPECT_EQ(d.grableft, 100);
  EXPECT_EQ(d.grabtop, 10);
  EXPECT_EQ(d.grabright, 100);
  EXPECT_EQ(d.grabbottom, 140);
  EXPECT_FALSE(pc().mouse().visible());
  // The whole window turns to the desktop colour inside a colour-7 box.
  EXPECT_TRUE(area_is(250, 200, 450, 200, 7));
  EXPECT_TRUE(area_is(250, 350, 450, 350, 7));
  EXPECT_TRUE(area_is(250, 200, 250, 350, 7));
  EXPECT_TRUE(area_is(450, 200, 450, 350, 7));
  EXPECT_TRUE(area_is(251, 201, 449, 349, kBackground));
  EXPECT_EQ(pc().screen().pixel(200, 150), kApp) << "window 1 outside the outline stays";
  EXPECT_EQ(d.lastdragx, 350);
  EXPECT_EQ(d.lastdragy, 210);
}

TEST(DragWindows, TheOutlineFollowsThePointerAndTheDropRedrawsBoth) {
  TwoWindows t;
  TwoWindows::pass(-1, 350, 210);
  TwoWindows::pass(-1, 330, 190);  // 20 left and 20 up
  const DesktopState& d = desk();
  EXPECT_EQ(d.winx1[2], 230);
  EXPECT_EQ(d.winy1[2], 180);
  EXPECT_EQ(d.winx2[2], 430);
  EXPECT_EQ(d.winy2[2], 330);
  EXPECT_TRUE(area_is(230, 180, 430, 180, 7));
  EXPECT_TRUE(area_is(230, 180, 230, 330, 7));
  EXPECT_TRUE(area_is(431, 181, 450, 350, kBackground)) << "the old outline is erased";
  EXPECT_TRUE(area_is(251, 331, 450, 350, kBackground));

  pc().setpixel(300, 300, 9);  // a held pointer that does not move draws nothing
  TwoWindows::pass(-1, 330, 190);
  EXPECT_EQ(pc().screen().pixel(300, 300), 9);

  TwoWindows::pass(0, 330, 190);
  EXPECT_EQ(d.dragmode, 0);
  EXPECT_EQ(d.activewin, 2);
  EXPECT_TRUE(pc().mouse().visible());
  EXPECT_EQ(pc().mouse().min_y(), 0);
  EXPECT_EQ(pc().mouse().max_y(), 479);
  // Window 1 first, then the active window 2 over it, with the active title colour.
  EXPECT_EQ(pc().screen().pixel(230, 200), 0) << "window 2's left side over window 1's client area";
  EXPECT_EQ(pc().screen().pixel(240, 190), kActiveTitle);
  EXPECT_EQ(pc().screen().pixel(150, 110), kInactiveTitle);
  EXPECT_TRUE(area_is(431, 181, 450, 350, kBackground));
  EXPECT_EQ(d.winredraw[1], 0) << "the scripts ran to their end";
  EXPECT_EQ(d.winredraw[2], 0);
  EXPECT_EQ(d.winopen[1], 0);
}

TEST(DragWindows, ThePointerIsKeptWhereTheWindowStaysClearOfTitleLineAndAppBar) {
  for (int16_t panel : {1, 0}) {
    TwoWindows t;
    desk().panelshown = panel;
    TwoWindows::pass(-1, 350, 210);  // grabtop 10, grabbottom 140
    EXPECT_EQ(pc().mouse().min_x(), 0);
    EXPECT_EQ(pc().mouse().max_x(), 639);
    EXPECT_EQ(pc().mouse().min_y(), 24);
    EXPECT_EQ(pc().mouse().max_y(), panel == 1 ? 452 - 140 : 472 - 140);
  }
}

TEST(DragWindows, OnlyTheTitleBarBandGrabs) {
  // Window 2's bar: columns 251 to 431 grab; 432 to 450 are the title square and the side.
  struct Case {
    int16_t x, y;
    bool grabs;
  };
  const Case cases[] = {
      {431, 205, true},  {251, 201, true},  {300, 216, true},   // the band's edges
      {432, 205, false}, {440, 205, false}, {450, 205, false},  // title square, right side
      {250, 205, false}, {350, 200, false}, {350, 217, false},  // left side, top, bar's bottom line
      {350, 260, false},                                        // the body
  };
  for (const Case& c : cases) {
    TwoWindows t;
    desk().winx1[1] = desk().winx2[1] = 0;  // window 1 out of the way
    TwoWindows::pass(-1, c.x, c.y);
    EXPECT_EQ(desk().dragmode, c.grabs ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(desk().activewin, 2);
  }
}

TEST(DragWindows, AClickInTheOtherWindowsBodyMovesTheFocusAtOnce) {
  TwoWindows t;
  TwoWindows::pass(-1, 150, 180);
  const DesktopState& d = desk();
  EXPECT_EQ(d.activewin, 1);
  EXPECT_EQ(d.dragmode, 0);
  EXPECT_TRUE(pc().mouse().visible());
  // Window 2 first, then window 1 on top with the active title colour.
  EXPECT_EQ(pc().screen().pixel(300, 220), 0) << "window 1's right side over window 2";
  EXPECT_EQ(pc().screen().pixel(150, 110), kActiveTitle);
  EXPECT_EQ(pc().screen().pixel(350, 210), kInactiveTitle);
  // Held and moved back into window 2's body: the focus follows.
  TwoWindows::pass(-1, 350, 300);
  EXPECT_EQ(d.activewin, 2);
  EXPECT_EQ(pc().screen().pixel(350, 210), kActiveTitle);
}

TEST(DragWindows, TheOtherWindowsBarGrabsOnlyWhereTheActiveOneDoesNotCoverIt) {
  {
    TwoWindows t;  // window 1's bar, clear of window 2: a drag of window 1, which gets the focus
    TwoWindows::pass(-1, 150, 110);
    EXPECT_EQ(desk().dragmode, 1);
    EXPECT_EQ(desk().activewin, 1);
    EXPECT_EQ(pc().screen().pixel(350, 210), kBackground) << "no frame shows the new focus before the drop";
    TwoWindows::pass(0, 150, 110);
    EXPECT_EQ(pc().screen().pixel(350, 210), kInactiveTitle);
    EXPECT_EQ(pc().screen().pixel(150, 110), kActiveTitle);
  }
  {
    TwoWindows t;  // window 1's title square: the focus moves, nothing is dragged
    TwoWindows::pass(-1, 290, 110);
    EXPECT_EQ(desk().dragmode, 0);
    EXPECT_EQ(desk().activewin, 1);
  }
  {
    TwoWindows t;  // window 2's bar under the active window 1: nothing happens
    desk().activewin = 1;
    TwoWindows::pass(-1, 280, 210);
    EXPECT_EQ(desk().dragmode, 0);
    EXPECT_EQ(desk().activewin, 1);
    EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground));
  }
}

TEST(DragWindows, AShortWindowIsGrabbedBelowItsBottomThroughTheActiveCopy) {
  WindowDesk t;
  t.window(1, 100, 100, 300, 110);
  desk().wincount = 1;
  desk().activewin = 1;
  TwoWindows::pass(-1, 150, 114);
  EXPECT_EQ(desk().dragmode, 1);
  EXPECT_EQ(desk().activewin, 1);
  EXPECT_EQ(desk().grabtop, 14);
  EXPECT_EQ(desk().grabbottom, -4);
  TwoWindows::pass(-1, 160, 124);
  EXPECT_EQ(desk().winx1[1], 110);
  EXPECT_EQ(desk().winy1[1], 110);
  EXPECT_EQ(desk().winy2[1], 120);
}

// dragmode set by init2, F5 or F6 asks for a redraw; a button held then grabbed nothing, so the
// windows stay where they are, nothing is painted, and the release brings the drop redraw.
TEST(DragWindows, AButtonHeldWhileARedrawIsPendingMovesNothingAndTheReleaseRedraws) {
  for (const bool earlier_grab : {false, true}) {
    SCOPED_TRACE(earlier_grab ? "offsets kept from an earlier drag" : "no grab yet, all offsets 0");
    TwoWindows t;
    if (earlier_grab) {
      TwoWindows::pass(-1, 350, 210);  // a whole drag of window 2, ending where it began
      TwoWindows::pass(0, 350, 210);
    }
    drawwindow(1);
    drawwindow(2);
    desk().dragmode = 1;  // as init2 leaves it, or F5 and F6
    pc().mouselimits(0, 0, 639, 479);
    TwoWindows::pass(-1, 400, 300);
    TwoWindows::pass(-1, 420, 330);
    EXPECT_EQ(desk().dragmode, 1) << "still waiting for the release";
    EXPECT_EQ(desk().winx1[2], 250);
    EXPECT_EQ(desk().winy1[2], 200);
    EXPECT_EQ(desk().winx2[2], 450);
    EXPECT_EQ(desk().winy2[2], 350);
    EXPECT_EQ(pc().screen().pixel(300, 205), kActiveTitle) << "no outline over the window";
    EXPECT_EQ(pc().mouse().min_y(), 0) << "the pointer is not held to drag limits";
    EXPECT_EQ(pc().mouse().max_y(), 479);

    pc().fillrect(0, 0, 639, 479, kBackground);
    TwoWindows::pass(0, 420, 330);
    EXPECT_EQ(desk().dragmode, 0);
    EXPECT_EQ(pc().screen().pixel(150, 110), kInactiveTitle) << "window 1 redrawn";
    EXPECT_EQ(pc().screen().pixel(300, 205), kActiveTitle) << "window 2 redrawn on top";
  }
}

// A grab that F5 or F6 meets keeps dragging: the offsets are its own.
TEST(DragWindows, ARedrawAskedForDuringADragLeavesTheDragGoing) {
  TwoWindows t;
  TwoWindows::pass(-1, 350, 210);
  desk().dragmode = 1;  // F5
  TwoWindows::pass(-1, 330, 190);
  EXPECT_EQ(desk().winx1[2], 230);
  EXPECT_EQ(desk().winy1[2], 180);
}

TEST(DragWindows, TheDropRedrawsOnlyTheWindowsThatExist) {
  {
    TwoWindows t;
    desk().wincount = 0;
    desk().activewin = 0;
    desk().dragmode = 1;
    pc().mouselimits(0, 30, 639, 300);
    TwoWindows::pass(0, 10, 10);
    EXPECT_EQ(desk().dragmode, 0);
    EXPECT_EQ(pc().mouse().max_y(), 479);
    EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground));
  }
  {
    TwoWindows t;
    desk().wincount = 1;
    desk().activewin = 1;
    desk().dragmode = 1;
    TwoWindows::pass(0, 10, 10);
    EXPECT_EQ(pc().screen().pixel(150, 110), kActiveTitle);
    EXPECT_EQ(pc().screen().pixel(350, 300), kBackground) << "slot 2 is not drawn";
  }
}

TEST(DragWindows, WithoutAWindowAHeldButtonDrawsNoOutline) {
  // The button held at start-up (or through F5) on a desktop without windows: there is no
  // window to move, so nothing may be left on the screen along the pointer's path.
  WindowDesk t;
  desk().wincount = 0;
  desk().activewin = 0;
  desk().dragmode = 1;
  desk().grabright = 30;  // offsets kept from a window of an earlier start
  desk().grabbottom = 20;
  TwoWindows::pass(-1, 300, 200);
  TwoWindows::pass(-1, 320, 230);
  TwoWindows::pass(0, 320, 230);
  EXPECT_EQ(desk().dragmode, 0);
  EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground));
  EXPECT_EQ(desk().winx1[0], 0) << "the scratch slot holds no window";
}

TEST(DragWindows, AGrabOffsetThatLeavesSixteenBitsIsAnOverflow) {
  WindowDesk t;
  t.window(1, -32768, 100, 300, 250);
  desk().wincount = 1;
  desk().activewin = 1;
  EXPECT_EQ(error_of([] { TwoWindows::pass(-1, 10, 110); }), err::kOverflow);
  EXPECT_EQ(desk().dragmode, 0) << "no grab half made";
}

TEST(DrawOutline, PaintsErasesOrDoesNothing) {
  WindowDesk t;
  t.window(1, 10, 10, 20, 15);
  pc().fillrect(0, 0, 30, 30, 9);
  drawoutline(1, 2);
  EXPECT_TRUE(area_is(0, 0, 30, 30, 9));
  drawoutline(1, 1);
  EXPECT_PIXELS((std::vector<std::string>{
                    "9999999999999",
                    "9777777777779",
                    "9755555555579",
                    "9755555555579",
                    "9755555555579",
                    "9755555555579",
                    "9777777777779",
                    "9999999999999",
                }),
                9, 9);
  pc().fillrect(12, 12, 14, 13, 9);
  drawoutline(1, 0);
  EXPECT_PIXELS((std::vector<std::string>{
                    "9999999999999",
                    "9555555555559",
                    "9555555555559",
                    "9559995555559",
                    "9559995555559",
                    "9555555555559",
                    "9555555555559",
                    "9999999999999",
                }),
                9, 9);
}

}  // namespace
}  // namespace vesk::test
