// togglepanel: the collapse into the strip, which leaves the windows alone, and the show, which
// moves a window that reaches into the bar area up above it and draws its contents again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appbar/appbar.h"
#include "appbar/appbar_test_desk.h"
#include "windows/windows.h"

namespace vesk::test {
namespace {

// A script whose one button shows where the contents were drawn: its outline's top left
// corner lies at the window's (x1 + 12, y1 + 30).
const char* const kButtonScript = "Button,5,\"B\",10,10,50,30\r\n";

struct ShownBar : AppBarDesk {
  ShownBar() {
    appbar({});
    drawappbar();
  }
};

// The strip's corners after the collapse, with the desktop colour 5 where the panel was. Its
// top-right corner pixel (481, 474) has no line of its own and keeps the desktop colour.
//
//   x 157 ... 161          x 479 ... 483
//   472  5 5 5 5 5        472  5 5 5 5 5
//   473  5 0 0 0 0        473  0 0 0 0 5
//   474  5 0 7 7 7        474  7 7 5 0 5
//   475  5 0 7 b b        475  b b 3 0 5
//   479  5 0 7 b b        479  b b 3 0 5
TEST(TogglePanel, CollapsesThePanelIntoItsStrip) {
  ShownBar t;
  t.window(1, 100, 300, 300, 470);
  drawwindow(1);
  desk().panelshown = 1;
  togglepanel();
  const DesktopState& d = desk();
  EXPECT_EQ(d.panelshown, 0);
  EXPECT_TRUE(area_is(301, 453, 482, 472, kBackground)) << "the panel is erased";
  EXPECT_PIXELS((std::vector<std::string>{"55555", "50000", "50777", "507bb"}), 157, 472);
  EXPECT_PIXELS((std::vector<std::string>{"55555", "00005", "77505", "bb305"}), 479, 472);
  EXPECT_PIXELS((std::vector<std::string>{"507bb"}), 157, 479);
  EXPECT_PIXELS((std::vector<std::string>{"bb305"}), 479, 479);
  EXPECT_TRUE(area_is(160, 475, 480, 479, kPanel));
  // The windows stay where they are, and so does what the erasing did not reach.
  EXPECT_EQ(d.winy2[1], 470);
  EXPECT_TRUE(area_is(100, 470, 157, 470, 0)) << "the window's bottom left of the panel";
  EXPECT_TRUE(pc().mouse().visible()) << "the pointer is shown again";
}

// Showing the bar again over windows 1, 2, ... (the last one active, each with kButtonScript):
// where each one is afterwards and its redraw flag, then what the screen shows.
struct Rect {
  int16_t x1, y1, x2, y2;
};

struct ShowCase {
  const char* name;
  std::vector<Rect> windows, after;
  std::vector<int16_t> redraw;
  void (*screen)();
};

const ShowCase kShowCases[] = {
    {"a window below row 453 moves up by 18 rows and is drawn again; a bottom row of 453 stays",
     {{100, 300, 300, 470}, {350, 300, 550, 453}},
     {{100, 282, 300, 452}, {350, 300, 550, 453}},
     // Window 1's script has run to the end, while window 2 keeps its flag for the main loop's
     // next run of it.
     {0, 1},
     [] {
       // Window 1's frame and its button at the new place.
       EXPECT_TRUE(area_is(100, 282, 300, 282, 0));
       EXPECT_TRUE(area_is(100, 452, 300, 452, 0));
       EXPECT_TRUE(area_is(112, 312, 152, 312, 0));
       EXPECT_EQ(desk().btny1[5], 312);
       // The full bar is drawn last, over the bottom row of window 2.
       EXPECT_PIXELS((std::vector<std::string>{"0000", "0777"}), 158, 453);
       EXPECT_TRUE(area_is(160, 455, 480, 479, kPanel));
       EXPECT_TRUE(area_is(0, 453, 157, 479, kBackground));
     }},
    {"windows above the bar are left alone",
     {{100, 100, 300, 400}},
     {{100, 100, 300, 400}},
     {0},
     [] { EXPECT_TRUE(area_is(100, 100, 300, 400, kBackground)) << "nothing is drawn for it"; }},
};

TEST(TogglePanel, ShowingItMovesTheWindowsBelowRow453UpAndDrawsThemAgain) {
  for (const ShowCase& c : kShowCases) {
    SCOPED_TRACE(c.name);
    AppBarDesk t;
    t.appbar({});
    for (size_t i = 0; i < c.windows.size(); ++i) {
      const Rect& r = c.windows[i];
      t.window(int16_t(i + 1), r.x1, r.y1, r.x2, r.y2, kButtonScript);
    }
    DesktopState& d = desk();
    d.wincount = int16_t(c.windows.size());
    d.activewin = d.wincount;
    d.panelshown = 0;
    togglepanel();
    EXPECT_EQ(d.panelshown, 1);
    for (size_t i = 0; i < c.after.size(); ++i) {
      const size_t w = i + 1;
      EXPECT_EQ(d.winx1[w], c.after[i].x1) << "window " << w;
      EXPECT_EQ(d.winy1[w], c.after[i].y1) << "window " << w;
      EXPECT_EQ(d.winx2[w], c.after[i].x2) << "window " << w;
      EXPECT_EQ(d.winy2[w], c.after[i].y2) << "window " << w;
      EXPECT_EQ(d.winredraw[w], c.redraw[i]) << "window " << w;
    }
    c.screen();
  }
}

TEST(TogglePanel, AnyValueButOneCountsAsCollapsed) {
  AppBarDesk t;
  t.appbar({});
  desk().panelshown = 2;
  togglepanel();
  EXPECT_EQ(desk().panelshown, 1);
  EXPECT_TRUE(area_is(160, 455, 480, 479, kPanel)) << "the full bar is shown";
}

}  // namespace
}  // namespace vesk::test
