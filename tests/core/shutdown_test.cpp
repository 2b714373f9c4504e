// shutdown: the shaded desktop with the closing busy box drawn over it, the files closed, the
// pause that a key cuts short, text mode and exit status 0; and the shutdown that cannot read
// its app bar list, which goes to the error trap instead of ending.
#include "core/shutdown.h"

#include <gtest/gtest.h>

#include "appbar/appbar.h"
#include "appbar/appbar_test_desk.h"
#include "host/png_file.h"

namespace vesk::test {
namespace {

// The busy box of the shutdown screen.
constexpr int kBoxX1 = 170, kBoxY1 = 165, kBoxX2 = 480, kBoxY2 = 315;

struct ShutdownDesk : AppBarDesk {
  ShutdownDesk() { appbar({}); }
  // Runs the shutdown and answers its exit status.
  static int shut_down() {
    try {
      shutdown();
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    ADD_FAILURE() << "shutdown returned";
    return -1;
  }
};

bool in_box(int x, int y) { return x >= kBoxX1 && x <= kBoxX2 && y >= kBoxY1 && y <= kBoxY2; }

// The picture is taken in the middle of the one-second pause, before the switch to text mode.
// The full bar is drawn also from the collapsed strip.
TEST(Shutdown, ShadesEveryOtherPixelAndDrawsTheBusyBoxOverTheShade) {
  for (const int16_t panel : {1, 0}) {
    SCOPED_TRACE(panel);
    ShutdownDesk t;
    desk().panelshown = panel;
    const std::string shot = t.t.host_path("pause.png");
    t.t.script("wait 0.5\nshot " + shot + "\n");
    pc().fillrect(0, 0, 639, 479, 9);  // a desktop with something on it
    EXPECT_EQ(ShutdownDesk::shut_down(), 0);

    const IndexedImage image = read_png(shot);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    // What lies under the shade: the desktop colour and the full app bar, drawn again here.
    pc().setscreen(12);
    pc().fillrect(0, 0, 639, 479, kBackground);
    drawappbar();
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (in_box(x, y)) continue;
        const int want = (x + y) % 2 == 0 ? 0 : pc().screen().pixel(x, y);
        ASSERT_EQ(image.at(x, y), want) << "at (" << x << ", " << y << ")";
      }
    }
    EXPECT_EQ(image.at(301, 460), kPanel) << "the panel shows between the shade";
    // The busy box is not shaded: its outline, its title bar and its client area are whole.
    for (int x = kBoxX1; x <= kBoxX2; ++x) ASSERT_EQ(image.at(x, kBoxY1), 0) << x;
    for (int y = 167; y <= 181; ++y)
      for (int x = 172; x <= 460; ++x) ASSERT_EQ(image.at(x, y), kActiveTitle) << x << ", " << y;
    for (int y = 185; y <= 313; ++y)
      for (int x = 172; x <= 478; ++x) ASSERT_EQ(image.at(x, y), kApp) << x << ", " << y;
  }
}

TEST(Shutdown, ClosesEveryFileAndEndsInTextMode) {
  ShutdownDesk t;
  pc().opentext("ini\\appbar.ini", 20);
  pc().opentext("ini\\appbar.ini", kFileErrors);
  EXPECT_EQ(ShutdownDesk::shut_down(), 0);
  EXPECT_EQ(pc().screen().mode(), 0);
  EXPECT_EQ(pc().files().find(20), nullptr);
  EXPECT_EQ(pc().files().find(kFileErrors), nullptr);
  EXPECT_FALSE(pc().mouse().visible());
  // The pause lasts a second of clock ticks, 18 of them.
  EXPECT_GE(t.t.host().now_us(), 950000u);
}

TEST(Shutdown, AKeyCutsThePauseShortAndStaysInTheQueue) {
  ShutdownDesk t;
  t.t.script("wait 0.2\nkey a\n");
  EXPECT_EQ(ShutdownDesk::shut_down(), 0);
  EXPECT_LT(t.t.host().now_us(), 500000u);
  EXPECT_EQ(pc().pollkey(), "a");
}

TEST(Shutdown, AMissingAppBarListIsAnErrorAndTheDesktopDoesNotEnd) {
  AppBarDesk t;
  t.write("ini\\system.ini", "bgcolour,5\r\n");
  EXPECT_EQ(error_of([] { shutdown(); }), err::kFileNotFound);
  EXPECT_EQ(pc().screen().mode(), 12);
}

}  // namespace
}  // namespace vesk::test
