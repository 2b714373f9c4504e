// The boot screen: the picture, the pause that a key ends, the settings of ini\system.ini with
// a progress line each, and waitticks. The number of progress lines shows in the time they
// take: 8 ticks each after the 36 ticks of the pause.
#include "pictures/boot_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/desktop_state.h"
#include "draw/drawtext.h"
#include "machine/pit_timer.h"
#include "pictures/gif_fixture.h"
#include "support/test_desk_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

constexpr int kPauseTicks = 36, kLineTicks = 8;

const std::string kSevenSettings =
    "bgcolour,1\r\nscreenresx,640\r\nscreenresy,480\r\nactive-titlecolour,9\r\n"
    "appcolour,7\r\npanelcolour,8\r\ninactive-titlecolour,3\r\n";

// A desk with the default fonts and boot picture, and the settings file given.
void make_desk(TestDesk& t, const std::string& settings) {
  t.copy_default_desk();
  t.write("ini\\system.ini", settings);
}

double ticks_now() { return double(ticks_at(pc().host().now_us())); }

int progress_lines(double ticks, int pause_ticks = kPauseTicks) {
  return int(std::lround((ticks - pause_ticks) / kLineTicks));
}

// The progress line shows "Reading <key>": the bar drawn again with that key changes nothing.
::testing::AssertionResult last_line_reads(const std::string& key) {
  std::vector<uint8_t> before = pc().screen().pixels();
  pc().fillrect(10, 180, 310, 195, 248);
  drawtext("Reading " + key, 10, 180, 0, "mssans", 0);
  if (pc().screen().pixels() == before) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the last progress line is not \"Reading " << key << "\"";
}

TEST(BootScreen, SevenSettingsOnePerLine) {
  TestDesk t;
  make_desk(t, kSevenSettings);
  bootscreen();
  const DesktopState& d = desk();
  EXPECT_EQ(d.bgcolour, 1);
  EXPECT_EQ(d.screenresx, 640);
  EXPECT_EQ(d.screenresy, 480);
  EXPECT_EQ(d.activetitlecolour, 9);
  EXPECT_EQ(d.appcolour, 7);
  EXPECT_EQ(d.panelcolour, 8);
  EXPECT_EQ(d.inactivetitlecolour, 3);
  EXPECT_EQ(d.panelshown, 1);
  EXPECT_EQ(progress_lines(ticks_now()), 7);
  EXPECT_EQ(pc().screen().mode(), 13);
  EXPECT_TRUE(last_line_reads("inactive-titlecolour"));
  EXPECT_EQ(pc().freefile(), 1) << "the settings file is still open";
}

TEST(BootScreen, EmptyLastLineIsAnEighthEntryWithAnEmptyKey) {
  TestDesk t;
  make_desk(t, kSevenSettings + "\r\n");
  bootscreen();
  EXPECT_EQ(progress_lines(ticks_now()), 8);
  EXPECT_TRUE(last_line_reads(""));
  EXPECT_EQ(desk().inactivetitlecolour, 3);
}

TEST(BootScreen, KeysAreComparedByteForByte) {
  // BGCOLOUR is no key: it and its value are read as two keys, each with its progress line.
  TestDesk t;
  make_desk(t, "BGCOLOUR,3\r\nappcolour,7\r\n");
  bootscreen();
  EXPECT_EQ(desk().bgcolour, 0);
  EXPECT_EQ(desk().appcolour, 7);
  EXPECT_EQ(progress_lines(ticks_now()), 3);
}

TEST(BootScreen, ARepeatedKeyTakesItsLastValue) {
  TestDesk t;
  make_desk(t, "bgcolour,1\r\nbgcolour,4\r\n");
  bootscreen();
  EXPECT_EQ(desk().bgcolour, 4);
  EXPECT_EQ(progress_lines(ticks_now()), 2);
  EXPECT_TRUE(last_line_reads("bgcolour"));
}

TEST(BootScreen, AKeyEndsThePauseAndStaysQueuedForTheDesktop) {
  TestDesk t({.script = "key a\n"});
  make_desk(t, "bgcolour,1\r\nappcolour,2\r\n");
  bootscreen();
  EXPECT_EQ(progress_lines(ticks_now(), 0), 2);  // no pause; the progress lines take their time
  EXPECT_EQ(pc().pollkey(), "a");
}

TEST(BootScreen, ASmallColourTableLeavesTheBarBlack) {
  GifPicture p;
  p.colours = test_colours(16);
  p.width = 320, p.height = 200;
  p.pixels = test_pixels(320, 200, 16, 3);
  TestDesk t;
  make_desk(t, "bgcolour,1\r\n");
  t.write("gfx\\boot.gif", giflib_encode(p));
  bootscreen();
  EXPECT_EQ(pc().screen().dac().entry(248), (DacEntry{0, 0, 0}));
  EXPECT_EQ(pc().screen().pixel(300, 190), 248);
}

// The default boot picture: shown, with a readable progress line (dark text on a light bar).
TEST(BootScreen, DefaultBootPicture) {
  TestDesk t;
  t.copy_default_desk();
  bootscreen();
  EXPECT_EQ(desk().panelshown, 1);
  const DacEntry bar = pc().screen().dac().entry(248), text = pc().screen().dac().entry(0);
  EXPECT_GT(bar.red + bar.green + bar.blue, text.red + text.green + text.blue + 90);
}

TEST(BootScreen, MissingSettingsFileIsError53AndTheDesktopStartsWithSettingsAt0) {
  TestDesk t({.script = "wait 3\nkey Enter\npasses 3\n"});
  t.copy_default_desk();
  std::remove(t.host_path("ini\\system.ini").c_str());
  const RunResult r = run_test_desk(t, BootScreen::kShow);
  EXPECT_EQ(r.count("trap 53"), 1);
  EXPECT_EQ(r.count("mode 12"), 1);
  EXPECT_EQ(desk().bgcolour, 0);
  EXPECT_EQ(desk().activetitlecolour, 0);
  EXPECT_EQ(desk().panelshown, 0);
}

TEST(BootScreen, AnUnshowablePictureEndsTheProgramWithStatus1) {
  TestDesk t;
  t.copy_default_desk();
  t.write("gfx\\boot.gif", "GIF89a");
  const RunResult r = run_test_desk(t, BootScreen::kShow);
  EXPECT_EQ(r.end, RunEnd::kProgram);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.count("mode"), 0);  // refused on the text screen it started from
}

TEST(BootScreen, SettingsFilesThatCannotBeReadToTheEnd) {
  struct Case {
    const char* what;
    std::string settings;
    int error;
    int16_t bgcolour;
  };
  const Case cases[] = {
      {"a known key as the last item has no value", "bgcolour,1\r\nappcolour\r\n", 62, 1},
      {"an empty file has no key", "", 62, 5},
      {"a value beyond 16 bits", "bgcolour,40000\r\n", 6, 5},
      {"a value without a number is 0", "bgcolour,blue\r\n", 0, 0},
  };
  for (const Case& c : cases) {
    TestDesk t;
    make_desk(t, c.settings);
    desk().bgcolour = 5;
    EXPECT_EQ(error_of([] { bootscreen(); }), c.error) << c.what;
    EXPECT_EQ(desk().bgcolour, c.bgcolour) << c.what;
    EXPECT_EQ(desk().panelshown, c.error ? 0 : 1) << c.what;
    // After an error the settings file is left open under 1 for the trap to close.
    EXPECT_EQ(pc().freefile(), c.error ? 2 : 1) << c.what;
  }
}

TEST(BootScreen, AnErrorIsShownOverThePictureInItsOwnMode) {
  TestDesk t;
  t.copy_default_desk();
  t.write("ini\\system.ini", "bgcolour\r\n");
  t.script("wait 3\n");  // past the picture's pause; no key, so the trap's wait ends the run
  const RunResult r = run_test_desk(t, BootScreen::kShow);
  EXPECT_EQ(r.count("trap 62"), 1);
  EXPECT_EQ(r.count("mode 12"), 0);
  EXPECT_EQ(pc().screen().mode(), 13);
  EXPECT_EQ(pc().screen().text_char(1, 1), 'A');
  EXPECT_EQ(pc().screen().text_char(2, 1), '0');
  EXPECT_EQ(pc().screen().text_char(2, 2), '6');
  EXPECT_EQ(pc().screen().text_char(2, 3), '2');
}

TEST(WaitTicks, LastsBetweenNMinusOneAndNTicks) {
  TestDesk t;
  for (int n : {1, 8, 255}) {
    const uint64_t start = pc().host().now_us();
    waitticks(int16_t(n));
    const double periods = double(pc().host().now_us() - start) / ticks_to_us(1);
    EXPECT_GE(periods, n - 1) << n;
    EXPECT_LE(periods, n + 0.1) << n;
  }
}

TEST(WaitTicks, ZeroOrLessReturnsAtOnceAndMoreThanAByteStillEnds) {
  TestDesk t;
  uint64_t start = pc().host().now_us();
  waitticks(0);
  waitticks(-5);
  EXPECT_LT(pc().host().now_us() - start, 10000u);
  // The tick byte wraps every 256 ticks; a longer wait still ends, after its own length.
  start = pc().host().now_us();
  waitticks(300);
  EXPECT_NEAR(double(pc().host().now_us() - start) / ticks_to_us(1), 300, 1);
}

TEST(WaitTicks, KeysDoNotShortenIt) {
  TestDesk t({.script = "key a\nkey b\n"});
  const uint64_t start = pc().host().now_us();
  waitticks(8);
  EXPECT_GE(double(pc().host().now_us() - start) / ticks_to_us(1), 7);
}

}  // namespace
}  // namespace vesk::test
