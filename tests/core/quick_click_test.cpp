// A click whose press and release reach the machine between two main-loop passes, as a quick
// click or a touchpad's tap does: the desktop sees the button down in one pass and up in the
// next, from the input script and from the calls a window host makes into the machine.
#include <gtest/gtest.h>

#include <string>

#include "core/program_entry.h"
#include "state/desktop_state.h"
#include "support/test_desk_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

// The default desktop with one window at (100, 60)-(350, 260) whose button 5, at
// (112, 90)-(182, 120), beeps while it is held. The exit icon is at (163, 458).
struct QuickClickDesk {
  TestDesk t;
  QuickClickDesk() {
    t.copy_default_desk();
    t.default_settings();
    t.write("win\\one.win", "100,60,350,260,\"One\"\r\nButton,5,\"Five\",10,10,80,40\r\n\"Controldown 05,Beep\"\r\n");
    t.write("ini\\autoexec.ini", "1\r\nwin\\one.win\r\n");
  }
};

TEST(QuickClick, ADownAndUpWithoutAWaitIsAClick) {
  {
    QuickClickDesk q;
    q.t.script("passes 3\nmove 140 105\ndown\nup\npasses 4\n");
    const RunResult r = run_test_desk(q.t);
    EXPECT_EQ(r.end, RunEnd::kHost);
    EXPECT_EQ(r.count("tone 1000 3"), 1) << "the button was down for one pass";
    EXPECT_EQ(pc().screen().pixel(113, 91), 7) << "and is raised again";
  }
  {
    QuickClickDesk q;
    q.t.script("passes 3\nmove 163 458\ndown\nup\npasses 4\n");
    const RunResult r = run_test_desk(q.t);
    EXPECT_EQ(r.end, RunEnd::kProgram) << "the exit icon took the click";
    EXPECT_EQ(r.status, 0);
  }
}

// What a window host does with a press and a release that it takes from its event queue at
// the same moment: for each, the pointer to where it happened, then the button.
void quick_click(InputSink& sink, int x, int y) {
  sink.mouse_move(x, y);
  sink.mouse_button(MouseButton::kLeft, true);
  sink.mouse_move(x, y);
  sink.mouse_button(MouseButton::kLeft, false);
}

TEST(QuickClick, APressAndReleaseDeliveredTogetherByAHostAreAClick) {
  {
    QuickClickDesk q;
    init2();
    for (int i = 0; i < 3; ++i) main_loop_pass();
    quick_click(q.t.machine(), 140, 105);
    main_loop_pass();
    EXPECT_EQ(desk().mouseleft, -1);
    EXPECT_EQ(pc().screen().pixel(113, 91), 3) << "pressed";
    main_loop_pass();
    EXPECT_EQ(desk().mouseleft, 0);
    EXPECT_EQ(pc().screen().pixel(113, 91), 7) << "raised";
    int tones = 0;
    for (const auto& line : q.t.host().trace_lines()) tones += line.find(" tone 1000 3") != std::string::npos;
    EXPECT_EQ(tones, 1);
  }
  {
    QuickClickDesk q;
    init2();
    for (int i = 0; i < 3; ++i) main_loop_pass();
    quick_click(q.t.machine(), 163, 458);
    try {
      main_loop_pass();
      FAIL() << "the exit icon did not end the program";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
  }
}

}  // namespace
}  // namespace vesk::test
