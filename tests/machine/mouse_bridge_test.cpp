// The mouse bridge: the desktop's 57 bytes run by the real-mode executor for each driver
// service, refused when they are not those bytes, and the services on the headless host.
#include <gtest/gtest.h>

#include "machine/mouse_bridge_table.h"
#include "machine/real_mode_executor.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

// Mouse calls are followed from the caller's registers to the driver's state. mousecall and named
// services such as mousereset run the routine in desk().mousecode through the real-mode executor,
// which passes interrupt 33h on to the driver; ax selects the service, and all four registers come
// back by reference. Changed routines must be refused with error 5 before the driver acts. The
// later tests feed hand movements and buttons from a script and read them back with mousestatus,
// whose queries let more of the script arrive.
TEST(MouseBridge, EveryServiceRunsThroughTheBytes) {
  TestDesk t;
  desk().mousecode = mouse_bridge_bytes();
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
  pc().mousecall(ax, bx, cx, dx);
  EXPECT_EQ(ax, -1) << "reset: a driver is installed";
  EXPECT_EQ(bx, 2) << "with two buttons";
  EXPECT_FALSE(pc().mouse().visible()) << "a reset hides the pointer";

  // The calls write the registers back, so ax, which picks the service, is -1 by now and must be
  // loaded again.
  ax = 1, bx = 0, cx = 0, dx = 0;
  pc().mousecall(ax, bx, cx, dx);
  EXPECT_TRUE(pc().mouse().visible());
  ax = 2;
  pc().mousecall(ax, bx, cx, dx);
  EXPECT_FALSE(pc().mouse().visible());

  ax = 7, bx = 0, cx = 100, dx = 200;
  pc().mousecall(ax, bx, cx, dx);
  EXPECT_EQ(ax, 7) << "the registers come back as the driver left them";
  EXPECT_EQ(cx, 100);
  EXPECT_EQ(dx, 200);
  ax = 8, bx = 0, cx = 300, dx = 50;  // reversed: the driver swaps them
  pc().mousecall(ax, bx, cx, dx);
  EXPECT_EQ(pc().mouse().min_x(), 100);
  EXPECT_EQ(pc().mouse().max_x(), 200);
  EXPECT_EQ(pc().mouse().min_y(), 50);
  EXPECT_EQ(pc().mouse().max_y(), 300);

  pc().mouse_button(MouseButton::kRight, true);
  // Status packs the buttons in bx, left as bit 0 and right as bit 1. x 320 is pulled to the new
  // maximum 200, while y 240 already lies within 50 to 300.
  ax = 3, bx = 0, cx = 0, dx = 0;
  pc().mousecall(ax, bx, cx, dx);
  EXPECT_EQ(ax, 3);
  EXPECT_EQ(bx, 2) << "right button";
  EXPECT_EQ(cx, 200) << "the centre (320, 240) clamped into the new range";
  EXPECT_EQ(dx, 240);
}

TEST(MouseBridge, BytesThatAreNotTheRoutineNeverReachTheDriver) {
  const Bytes good = mouse_bridge_bytes();
  std::vector<std::pair<const char*, Bytes>> cases = {
      {"57 spaces, as before init2 builds it", Bytes(57, ' ')},
      {"empty", Bytes()},
      {"one byte short", good.substr(0, 56)},
      {"one byte more", good + char(0x90)},
  };
  for (size_t i : {5u, 29u, 30u, 54u, 56u}) {  // a displacement, int, 33h, retf, its count
    Bytes changed = good;
    changed[i] = char(changed[i] ^ 0x02);
    cases.emplace_back("a changed byte", changed);
  }
  for (const auto& [what, code] : cases) {
    TestDesk t;
    desk().mousecode = code;
    EXPECT_EQ(error_of([] { pc().mousereset(); }), 5) << what;
    // The show is what gives the check below its meaning: had the driver carried it out after the
    // reset, the pointer would be visible.
    EXPECT_EQ(error_of([] { pc().mouseshow(); }), 5) << what;
    EXPECT_FALSE(pc().mouse().visible()) << what << ": the driver was not reached";
  }
}

// The executor on its own: each way a routine can go wrong is refused with error 5.
TEST(RealModeExecutor, RefusesWhatItDoesNotKnow) {
  const Bytes good = mouse_bridge_bytes();
  // Overwrites bytes in a copy of the good routine, starting at the given offset. The length stays
  // the same, so offset plus count must not pass 57.
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes code = good;
    size_t i = at;
    for (uint8_t b : bytes) code[i++] = char(b);
    return code;
  };
  const std::pair<const char*, Bytes> cases[] = {
      {"an unknown opcode (nop)", with(0, {0x90})},
      {"int 21h", with(30, {0x21})},
      {"running off the end", good.substr(0, 54)},
      {"retf 6 leaves an address on the stack", with(55, {0x06})},
      {"pop si for pop bp: the frame not restored", with(53, {0x5E})},
      {"a read outside the segment", with(3, {0x8B, 0x1E, 0x00, 0xF0})},  // mov bx,[F000h]
      {"no code at all", Bytes()},
  };
  for (const auto& [what, code] : cases) {
    MouseDriver driver(true);
    int16_t ax = 1, bx = 0, cx = 0, dx = 0;
    EXPECT_EQ(error_of([&] { RealModeExecutor(driver).far_call(code, ax, bx, cx, dx); }), 5) << what;
  }
  // Control run: the unchanged bytes pass on a direct far_call, so the refusals above come from
  // the changes alone.
  MouseDriver driver(true);
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
  RealModeExecutor(driver).far_call(good, ax, bx, cx, dx);
  EXPECT_EQ(ax, -1) << "the good bytes run";
}

TEST(MouseServices, ResetShowHideAndNoDriver) {
  {
    TestDesk t;
    EXPECT_EQ(pc().mousereset(), -1);
    pc().mouseshow();
    // A reset leaves the show count at -1; the first show raises it to 0, which is visible, and
    // the second cannot raise it further, so one hide is enough.
    pc().mouseshow();
    EXPECT_TRUE(pc().mouse().visible()) << "two shows after a reset";
    pc().mousehide();
    EXPECT_FALSE(pc().mouse().visible()) << "a single hide then hides it";
  }
  TestDesk t({.mouse = false});
  EXPECT_EQ(pc().mousereset(), 0) << "nothing answers without a driver";
}

TEST(MouseServices, AResetRestoresTheDriverButNotTheHand) {
  TestDesk t({.script = "move 10 10\ndown\n"});
  pc().mousereset();
  pc().mouselimits(5, 5, 20, 20);
  pc().mouseshow();
  pc().mouseshow();
  int16_t left = 0, right = 0, x = 0, y = 0;
  pc().mousestatus(left, right, x, y);
  ASSERT_EQ(x, 10);
  ASSERT_TRUE(pc().mouse().visible());

  EXPECT_EQ(pc().mousereset(), -1);
  EXPECT_FALSE(pc().mouse().visible());
  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(left, -1) << "a held button stays held";
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
  t.script("move 639 479\n");
  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(x, 639) << "the range is the whole screen again";
  EXPECT_EQ(y, 479);

  // A hide followed by a show leaves the pointer as visible as it was.
  pc().mousehide();
  // Hides are counted, unlike extra shows. From -1 after the reset, hide and show give -2 and -1,
  // still hidden; show, hide, show then give 0, -1 and 0, visible.
  pc().mouseshow();
  EXPECT_FALSE(pc().mouse().visible());
  pc().mouseshow();
  pc().mousehide();
  pc().mouseshow();
  EXPECT_TRUE(pc().mouse().visible());
}

TEST(MouseServices, ScriptMovesAndButtonsReachMouseStatus) {
  // Each passes 1 holds the rest of the script back for one status query, so the four queries
  // below get one group of events each.
  TestDesk t({.script = "move 100 200\ndown\npasses 1\ndown right\nmove 700 -5\npasses 1\nup\nup right\n"
                        "passes 1\nmove -99999 99999\n"});
  pc().mousereset();
  int16_t left = 0, right = 0, x = 0, y = 0;
  const uint64_t start = pc().host().now_us();
  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(left, -1);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  EXPECT_GT(pc().host().now_us(), start) << "each status query moves the headless clock";

  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(left, -1) << "both buttons down";
  EXPECT_EQ(right, -1);
  EXPECT_EQ(x, 639) << "a move outside the range is clamped";
  EXPECT_EQ(y, 0);

  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(left, 0) << "two releases together are reported one by one, in order";
  EXPECT_EQ(right, -1);

  // The clamp must come before narrowing to 16 bits: -99999 would wrap to 31073 and 99999 to
  // -31073, which would clamp to 639 and 0 instead.
  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(x, 0) << "a move beyond the driver's numbers is clamped as well";
  EXPECT_EQ(y, 479);
}

TEST(MouseServices, LimitsHoldThePointerAndAMiddleButtonChangesNothing) {
  TestDesk t({.script = "passes 1\nmove 5 5\npasses 1\nmove 600 470\n"});
  pc().mousereset();
  // The limits come as smallest x, smallest y, largest x, largest y: (5, 5) is later held at (50,
  // 30) and (600, 470) at (400, 300).
  pc().mouselimits(50, 30, 400, 300);
  int16_t left = 0, right = 0, x = 0, y = 0;
  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
  t.machine().mouse_button(MouseButton::kMiddle, true);  // as the window hands it over: a script names none
  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 30);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0) << "the middle button is no left or right";
  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  pc().mouselimits(0, 0, 639, 479);
  t.script("move 639 479\n");
  pc().mousestatus(left, right, x, y);
  EXPECT_EQ(x, 639) << "after the range is widened again every pixel is reachable";
  EXPECT_EQ(y, 479);
}

}  // namespace
}  // namespace vesk::test
