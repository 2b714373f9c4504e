// The windows on the whole desktop, driven by the mouse as a person would: a button that beeps
// while held, a "Controlup" that follows the focus, a title that beeps at every redraw, and
// windows dragged by their title bars, kept above the app bar, and redrawn on the drop.
#include <gtest/gtest.h>

#include <string>

#include "support/test_desk_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

constexpr int kBg = 2, kActive = 9, kInactive = 8, kApp = 15, kPanel = 7;

// The default desktop with its own window files; window 1 at (100, 60)-(350, 260) and window 2
// at (300, 200)-(560, 400) when both are listed.
struct ScenarioDesk {
  TestDesk t;
  explicit ScenarioDesk(const std::string& script1, const std::string& script2 = "", bool two = false,
                        const std::string& title1 = "\"One\"") {
    t.copy_default_desk();
    t.write("ini\\system.ini", "bgcolour," + std::to_string(kBg) + "\r\nactive-titlecolour," + std::to_string(kActive) +
                                   "\r\ninactive-titlecolour," + std::to_string(kInactive) + "\r\nappcolour," +
                                   std::to_string(kApp) + "\r\npanelcolour," + std::to_string(kPanel) + "\r\n");
    // The same colours for a boot screen that does not read the settings.
    DesktopState& d = t.state();
    d.bgcolour = kBg;
    d.activetitlecolour = kActive;
    d.inactivetitlecolour = kInactive;
    d.appcolour = kApp;
    d.panelcolour = kPanel;
    d.panelshown = 1;
    t.write("win\\one.win", "100,60,350,260," + title1 + "\r\n" + script1);
    t.write("win\\two.win", "300,200,560,400,\"Two\"\r\n" + script2);
    t.write("ini\\autoexec.ini", two ? "2\r\nwin\\one.win\r\nwin\\two.win\r\n" : "1\r\nwin\\one.win\r\n");
  }
  RunResult run(const std::string& script) {
    t.script(script);
    return run_test_desk(t);
  }
};

// Button 5 of window 1 at (112, 90)-(182, 120).
constexpr char kButton5[] = "Button,5,\"Five\",10,10,80,40\r\n";

TEST(WindowScenario, ControldownBeepsOnEveryPassWhileTheButtonIsHeld) {
  ScenarioDesk s(std::string(kButton5) + "\"Controldown 05,Beep\"\r\n");
  const RunResult r = s.run("passes 3\nmove 140 105\ndown\npasses 5\nup\npasses 8\n");
  EXPECT_EQ(r.count("trap"), 0);
  EXPECT_EQ(r.count("tone 1000 3"), 5);
  EXPECT_EQ(pc().screen().pixel(113, 91), 7) << "raised again";
}

TEST(WindowScenario, AHeldButtonLooksPressed) {
  ScenarioDesk s(kButton5);
  s.run("passes 3\nmove 140 105\ndown\npasses 3\n");
  EXPECT_EQ(pc().screen().pixel(113, 91), 3);
  EXPECT_EQ(pc().screen().pixel(181, 119), 7);
}

TEST(WindowScenario, ControlupBeepsOnlyWhileItsWindowHasTheFocus) {
  const std::string script1 = std::string(kButton5) + "\"Controlup 05,Beep\"\r\n";
  {
    ScenarioDesk s(script1, "", true);  // window 2, the last listed, has the focus
    EXPECT_EQ(s.run("passes 8\n").count("tone"), 0);
  }
  ScenarioDesk s(script1, "", true);
  const RunResult r = s.run("passes 3\nclick 150 200\npasses 6\n");
  EXPECT_EQ(desk().activewin, 1);
  EXPECT_GE(r.count("tone 1000 3"), 6);
  // The focus change redrew both, window 1 on top in the active colour.
  EXPECT_EQ(pc().screen().pixel(150, 70), kActive);
  EXPECT_EQ(pc().screen().pixel(400, 210), kInactive);
  EXPECT_EQ(pc().screen().pixel(350, 230), 0) << "window 1's right side over window 2";
}

TEST(WindowScenario, ATitleThatIsBeepBeepsAtEveryRedraw) {
  ScenarioDesk s("", "", false, "Beep");
  // The first pass draws the window; a drag and drop redraws it.
  const RunResult r = s.run("passes 10\nmove 150 68\ndown\npasses 3\nmove 160 78\npasses 3\nup\npasses 10\n");
  EXPECT_EQ(r.count("tone 1000 3"), 2);
}

TEST(WindowScenario, ADragByTheTitleBarShowsTheOutlineAndTheDropRedrawsBoth) {
  {
    ScenarioDesk s("", "", true);
    s.run("passes 3\nmove 400 208\ndown\npasses 2\nmove 450 238\npasses 2\n");
    // Held: window 2 is only an outline at its new place, over a desktop-coloured inside.
    EXPECT_EQ(desk().dragmode, 1);
    EXPECT_TRUE(area_is(350, 230, 610, 230, 7));
    EXPECT_TRUE(area_is(351, 231, 609, 429, kBg));
    EXPECT_TRUE(area_is(300, 200, 349, 229, kBg)) << "the old place is cleared";
    EXPECT_FALSE(pc().mouse().visible());
  }
  ScenarioDesk s("", "", true);
  s.run("passes 3\nmove 400 208\ndown\npasses 2\nmove 450 238\npasses 2\nup\npasses 2\n");
  const DesktopState& d = desk();
  EXPECT_EQ(d.dragmode, 0);
  EXPECT_EQ(d.winx1[2], 350);
  EXPECT_EQ(d.winy1[2], 230);
  EXPECT_EQ(pc().screen().pixel(400, 240), kActive);
  EXPECT_EQ(pc().screen().pixel(150, 70), kInactive);
  EXPECT_EQ(pc().screen().pixel(350, 250), 0) << "window 2's left side over window 1";
  EXPECT_TRUE(pc().mouse().visible());
}

TEST(WindowScenario, ADraggedWindowStopsAboveTheAppBarAndBelowTheTitleLine) {
  {
    ScenarioDesk s("", "", true);
    s.run("passes 3\nmove 400 208\ndown\npasses 2\nmove 400 470\npasses 2\nup\npasses 2\n");
    EXPECT_EQ(desk().winy2[2], 452);
    EXPECT_EQ(pc().screen().pixel(400, 451), 3) << "the frame ends at row 452, just above the bar";
    EXPECT_EQ(pc().screen().pixel(400, 452), 0);
  }
  ScenarioDesk s("", "", true);
  s.run("passes 3\nmove 400 208\ndown\npasses 2\nmove 400 0\npasses 2\nup\npasses 2\n");
  EXPECT_EQ(desk().winy1[2], 14);
}

TEST(WindowScenario, AWindowOutsideTheAllowedRowsJumpsIntoThemAfterItsGrab) {
  struct Case {
    const char* header;
    const char* press;
    int16_t top, bottom;
  };
  // The grab's pointer range moves the pointer itself, so the next pass drags without a move.
  const Case cases[] = {
      {"100,5,350,200", "move 200 10\n", 14, 209},      // top above row 14
      {"100,300,350,470", "move 200 305\n", 282, 452},  // bottom below row 452
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    ScenarioDesk s("");
    s.t.write("win\\one.win", std::string(c.header) + ",\"One\"\r\n");
    s.run(std::string("passes 3\n") + c.press + "down\npasses 3\nup\npasses 2\n");
    EXPECT_EQ(desk().winy1[1], c.top);
    EXPECT_EQ(desk().winy2[1], c.bottom);
    EXPECT_EQ(desk().winx1[1], 100) << "the sides are not limited";
  }
}

TEST(WindowScenario, TheTitleSquareDoesNotDrag) {
  ScenarioDesk s("", "", true);
  s.run("passes 3\nmove 550 208\ndown\npasses 2\nmove 450 300\npasses 2\nup\npasses 2\n");
  EXPECT_EQ(desk().winx1[2], 300);
  EXPECT_EQ(desk().winy1[2], 200);
  EXPECT_EQ(desk().dragmode, 0);
}

}  // namespace
}  // namespace vesk::test
