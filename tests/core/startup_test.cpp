// Start-up: the desktop that init2 builds and the first main-loop pass, run headless.
#include <gtest/gtest.h>

#include "draw/drawtext.h"
#include "machine/vga_dac.h"
#include "support/test_desk_run.h"

namespace vesk::test {
namespace {

// A small desktop of our own beside the default fonts and error texts: two windows whose
// scripts each paint one solid icon, so that their contents are easy to find.
void write_two_window_desk(TestDesk& t, int count) {
  t.copy_default_desk();
  t.write("ini\\system.ini", "");  // unused: the boot screen does not run in these tests
  t.write("ini\\autoexec.ini", std::to_string(count) + "\r\nwin\\one.win\r\nwin\\two.win\r\n");
  t.write("ini\\appbar.ini", "1\r\nicons\\exit.ico,exitgui\r\n");
  t.write("square.ico", "2,2\r\n12,12,12,12\r\n");
  t.write("win\\one.win", "20,40,200,200,\"One\"\r\nShowvesk,square.ico,10,10\r\n");
  t.write("win\\two.win", "300,60,500,300,\"Two\"\r\nShowvesk,square.ico,20,30\r\n");
}

TEST(StartUp, TitleLineFramesFocusAndTheFirstPass) {
  TestDesk t({.month = 3, .day = 7, .year = 2000});
  write_two_window_desk(t, 2);
  t.default_settings();
  t.script("passes 2\n");
  const RunResult r = run_test_desk(t);
  ASSERT_EQ(r.end, RunEnd::kHost) << r.status;
  EXPECT_EQ(t.state().wincount, 2);
  EXPECT_EQ(t.state().activewin, 2) << "the last window listed has the focus";
  EXPECT_EQ(t.state().dragmode, 0) << "the first pass with the button up redrew the windows";
  EXPECT_EQ(pc().screen().pixel(200 - 20, 40 + 10), 8) << "window 1 inactive";
  EXPECT_EQ(pc().screen().pixel(500 - 20, 60 + 10), 9) << "window 2 active";
  // Contents: the icon of each script at client origin + offset + 1.
  EXPECT_EQ(pc().screen().pixel(20 + 2 + 10 + 1, 40 + 20 + 10 + 1), 12);
  EXPECT_EQ(pc().screen().pixel(300 + 2 + 20 + 2, 60 + 20 + 30 + 2), 12);

  // The title line is exactly drawtext of "Vesk 0.6 - " and the date at (0, 0).
  std::vector<uint8_t> desktop(pc().screen().pixels().begin(), pc().screen().pixels().begin() + 640 * 18);
  pc().fillrect(0, 0, 639, 17, 2);
  drawtext("Vesk 0.6 - 03-07-2000", 0, 0, 0, "mssans", 0);
  const std::vector<uint8_t> expected(pc().screen().pixels().begin(), pc().screen().pixels().begin() + 640 * 18);
  EXPECT_EQ(desktop, expected);
  EXPECT_NE(std::count(expected.begin(), expected.end(), 0), 0) << "the title line has ink";
}

// A button held from the boot picture into the first passes (a click during the boot pause, or
// a hand resting on the button) grabbed nothing: the desktop waits for the release and then
// draws both windows where their files put them, the last one listed with the focus, exactly
// as a start without the click.
TEST(StartUp, AButtonHeldFromTheBootPictureOnMovesNoWindow) {
  std::vector<uint8_t> screens[2];
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "clicked during the boot picture" : "no click");
    TestDesk t;
    t.copy_default_desk();
    t.script(click ? "wait 2\nclick 339 190\nwait 5\n" : "wait 2\nmove 339 190\nwait 5\n");
    const RunResult r = run_test_desk(t, BootScreen::kShow);
    ASSERT_EQ(r.end, RunEnd::kHost) << r.status;
    EXPECT_EQ(r.count("trap"), 0);
    EXPECT_EQ(t.state().dragmode, 0);
    EXPECT_EQ(t.state().activewin, 2);
    screens[click].assign(pc().screen().pixels().begin(), pc().screen().pixels().end());
  }
  EXPECT_TRUE(screens[0] == screens[1]) << "the held button changed the desktop";
}

TEST(StartUp, CountZeroAndCountOne) {
  {
    TestDesk t;
    write_two_window_desk(t, 0);
    t.default_settings();
    t.script("passes 3\n");
    EXPECT_EQ(run_test_desk(t).end, RunEnd::kHost);
    EXPECT_EQ(t.state().wincount, 0);
    EXPECT_EQ(t.state().activewin, 0);
    EXPECT_TRUE(area_is(0, 20, 639, 450, 2)) << "no window anywhere";
  }
  {
    TestDesk t;
    write_two_window_desk(t, 1);
    t.default_settings();
    t.script("passes 3\n");
    EXPECT_EQ(run_test_desk(t).end, RunEnd::kHost);
    EXPECT_EQ(t.state().wincount, 1);
    EXPECT_EQ(t.state().activewin, 1);
    EXPECT_EQ(t.state().winx1[2], 0);
    EXPECT_EQ(t.state().winx2[2], 0);
    EXPECT_EQ(pc().screen().pixel(200 - 20, 40 + 10), 9) << "the one window is active";
    EXPECT_TRUE(area_is(300, 60, 500, 300, 2)) << "slot 2 is never drawn";
  }
}

TEST(StartUp, ACountOutsideTheWindowTableIsShownAsAnError) {
  for (const char* count : {"3", "-1"}) {
    TestDesk t;
    write_two_window_desk(t, 0);
    t.write("ini\\autoexec.ini", std::string(count) + "\r\nwin\\one.win\r\nwin\\two.win\r\nwin\\one.win\r\n");
    const RunResult r = run_test_desk(t);  // the script is empty: the trap's key wait ends the run
    EXPECT_EQ(r.count("trap 9"), 1) << count;
    EXPECT_EQ(pc().screen().text_char(2, 1), '0');
    EXPECT_EQ(pc().screen().text_char(2, 3), '9');
  }
}

TEST(StartUp, ARestartWithAShorterListLeavesNoWindowBehind) {
  TestDesk t;
  write_two_window_desk(t, 2);
  // Window 2 fails on its first drawing pass; the list is cut to one window before the restart.
  t.write("win\\two.win", "300,60,500,300,\"Two\"\r\nShowvesk,missing.ico,1,1\r\n");
  t.script("passes 3\n");
  run_test_desk(t);
  EXPECT_EQ(t.state().winx2[2], 500);
  t.write("ini\\autoexec.ini", "1\r\nwin\\one.win\r\n");
  t.script("key Enter\npasses 3\n");
  const RunResult r = run_test_desk(t);
  EXPECT_EQ(t.state().wincount, 1);
  EXPECT_EQ(t.state().winx1[2], 0);
  EXPECT_EQ(t.state().winx2[2], 0);
  EXPECT_TRUE(t.state().winfile[2].empty());
}

TEST(StartUp, ThePaletteFileFillsTheSixteenDesktopColours) {
  TestDesk t;
  write_two_window_desk(t, 0);
  // Entry 0 on one line; entry 1 out of the DAC's range (only the low 8 bits are written, of
  // which the DAC keeps 6); the rest one value a line and in other splits; a 49th item that
  // would overflow if it were read.
  std::string palette = "1,2,3\r\n64,300,-1\r\n";
  for (int k = 2; k < 16; ++k) {
    const std::string v = std::to_string(k);
    palette += k % 2 ? v + "\r\n" + v + "," + v + "\r\n" : v + "\r\n" + v + "\r\n" + v + "\r\n";
  }
  t.write("defpal.vpl", palette + "99999\r\n");
  t.script("passes 1\n");
  const RunResult r = run_test_desk(t);
  EXPECT_EQ(r.count("trap"), 0);
  const VgaDac& dac = pc().screen().dac();
  EXPECT_EQ(dac.entry(0), (DacEntry{1, 2, 3}));
  EXPECT_EQ(dac.entry(1), (DacEntry{0, 44, 63}));
  for (int k = 2; k < 16; ++k) EXPECT_EQ(dac.entry(k), (DacEntry{uint8_t(k), uint8_t(k), uint8_t(k)})) << k;
}

TEST(StartUp, TheMouseBridgeIsTheSameAfterARestart) {
  TestDesk t;
  write_two_window_desk(t, 0);
  t.write("win\\bad.win", "1,2,3\r\n");  // ends inside its header: error 62 at start-up
  t.write("ini\\autoexec.ini", "1\r\nwin\\bad.win\r\n");
  t.script("key Enter\npasses 1\n");
  const RunResult r = run_test_desk(t);
  EXPECT_EQ(r.count("trap 62"), 2);
  const unsigned char expected[] = {0x55, 0x89, 0xE5, 0x8B, 0x5E, 0x0C};
  for (size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(uint8_t(t.state().mousecode[i]), expected[i]);
  EXPECT_EQ(t.state().mousecode.size(), 57u);
  EXPECT_EQ(uint8_t(t.state().mousecode[56]), 0x00);
  EXPECT_EQ(uint8_t(t.state().mousecode[54]), 0xCA);
}

}  // namespace
}  // namespace vesk::test
