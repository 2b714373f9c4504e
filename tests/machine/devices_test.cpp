// The timer, the timed wait, the speaker, the keyboard and the date on the headless host.
#include <gtest/gtest.h>

#include <cstdint>

#include "machine/pc_keys.h"
#include "machine/pit_timer.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

// The timed wait, speaker, keyboard and date calls run on a simulated clock, so waits of hours
// finish quickly and are checked to the tick. Each test first builds a TestDesk, whose script
// supplies any key events, then works through pc() and compares the clock, the key queue, the
// recorded tones or the date text. Script events arrive as machine calls move the clock, so some
// tests call tickbyte first to let the script catch up.
uint64_t ticks_now() { return ticks_at(pc().host().now_us()); }

TEST(WaitSecs, LastsEighteenTicksASecondAndOneMoreEveryFive) {
  // The counts equal 18.2 ticks a second rounded to the nearest: 2 s is 36.4, so 36, and 3 s is
  // 54.6, so 55.
  const std::pair<int, uint64_t> cases[] = {{1, 18}, {2, 36}, {3, 55}, {5, 91}};
  for (const auto& [seconds, ticks] : cases) {
    TestDesk t;
    const uint64_t start = ticks_now();
    pc().waitsecs(seconds);
    EXPECT_EQ(ticks_now() - start, ticks) << seconds << " s";
  }
}

TEST(WaitSecs, AnyKeyEndsItAndACharacterStaysQueued) {
  TestDesk t({.script = "wait 0.5\nkey Shift\nwait 0.5\nkey a\n"});
  const uint64_t start = pc().host().now_us();
  pc().waitsecs(2);
  // Half a second is about 9.1 ticks, so an exact 500000 means the wait stops at the key press and
  // not at the next tick.
  EXPECT_EQ(pc().host().now_us() - start, 500000u) << "Shift ends the wait";
  EXPECT_EQ(pc().pollkey(), "") << "Shift queues nothing";
  pc().waitsecs(2);
  EXPECT_EQ(pc().host().now_us() - start, 1000000u);
  EXPECT_EQ(pc().pollkey(), "a");
  EXPECT_EQ(pc().pollkey(), "");
}

TEST(WaitSecs, KeysQueuedBeforeTheCallDoNotEndIt) {
  TestDesk t({.script = "key b\n"});
  pc().tickbyte();  // lets the script run: b is queued now
  const uint64_t start = ticks_now();
  // A key ends the wait by being pressed during it; a queue that already holds b does not count.
  pc().waitsecs(1);
  EXPECT_EQ(ticks_now() - start, 18u);
  EXPECT_EQ(pc().pollkey(), "b");
}

TEST(WaitSecs, ZeroWaitsForAKeyOnly) {
  TestDesk t({.script = "wait 30\nkey Enter\n"});
  pc().waitsecs(0);
  EXPECT_EQ(pc().host().now_us(), 30000000u);
  EXPECT_EQ(pc().pollkey(), "\r");
}

TEST(WaitSecs, ReleasingAKeyDoesNotEndIt) {
  TestDesk t({.script = "press Shift\nwait 0.5\nrelease Shift\n"});
  pc().tickbyte();  // Shift goes down before the wait
  const uint64_t start = ticks_now();
  pc().waitsecs(1);
  EXPECT_EQ(ticks_now() - start, 18u);
}

TEST(WaitSecs, NegativeOrTooLongCountsWaitForAKeyOnly) {
  for (int32_t seconds : {-1, -131072, 131072, INT32_MAX}) {
    TestDesk t;  // nobody at the keys: a wait for a key can only end with the run
    EXPECT_THROW(pc().waitsecs(seconds), HostEnd) << seconds;
  }
  TestDesk t;
  const uint64_t start = ticks_now();
  pc().waitsecs(131071);
  EXPECT_EQ(ticks_now() - start, wait_ticks(131071)) << "the longest timed wait still ends by itself";
  // The figure is written out so that wait_ticks is not checked against itself: 131071 * 18 =
  // 2359278, plus 26214 fives, is 2385492.
  EXPECT_EQ(wait_ticks(131071), 2385492u) << "18 ticks a second and one more every five seconds";
}

TEST(Tone, TheSecondWaitsForTheFirstThenReturnsWhileSounding) {
  TestDesk t;
  pc().tone(1000, 3);
  // Reading the clock after the call still gives the start, because with nothing sounding tone
  // returns without waiting.
  const uint64_t first_start = pc().host().now_us();
  pc().tone(1000, 3);
  const auto& tones = t.host().tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].start_us, first_start);
  EXPECT_EQ(tones[1].start_us, tones[0].end_us) << "the second starts when the first ends";
  EXPECT_EQ(pc().host().now_us(), tones[1].start_us) << "and returns at once";
  // A tick is 65536 counts of the 1193182 Hz timer clock, so 3 ticks last about 164776 us; the
  // trace line shows the second start as 164 whole milliseconds.
  EXPECT_NEAR(double(tones[0].end_us - tones[0].start_us), 3 * 65536e6 / 1193182, 1.0);
  EXPECT_EQ(t.host().trace_lines().back(), "164 tone 1000 3");
}

TEST(Tone, ZeroStopsAndOutOfRangeIsIllegal) {
  TestDesk t;
  pc().tone(440, 100);
  pc().tone(440, 0);
  EXPECT_EQ(t.host().tones().back().end_us, pc().host().now_us());
  for (double ticks : {-1.0, 65536.0})
    EXPECT_EQ(error_of([ticks] { pc().tone(440, ticks); }), err::kIllegalFunctionCall) << ticks;
}

TEST(PollKey, BiosCodes) {
  // Expected strings for function and arrow keys carry an explicit length because they begin with
  // a 00h byte, which would end a plain literal at once.
  struct Case { const char* keys; std::string expected; };
  const Case cases[] = {
      {"key F5", std::string("\0?", 2)},
      {"key F6", std::string("\0@", 2)},
      {"key F7", std::string("\0A", 2)},
      {"press Shift\nkey F5\nrelease Shift", std::string("\0X", 2)},
      {"press Ctrl\nkey F5\nrelease Ctrl", std::string("\0b", 2)},
      {"press Alt\nkey F5\nrelease Alt", std::string("\0l", 2)},
      {"key A", "A"},
      {"press Ctrl\nkey c\nrelease Ctrl", "\x03"},
      {"key Esc", "\x1b"},
      {"key Up", std::string("\0H", 2)},
      // Every key name of the input script, as the BIOS hands it over.
      {"key Enter", "\r"}, {"key Tab", "\t"}, {"key Backspace", "\b"}, {"key Space", " "},
      {"key F1", std::string("\0;", 2)}, {"key F10", std::string("\0D", 2)},
      {"key F11", std::string("\0\x85", 2)}, {"key F12", std::string("\0\x86", 2)},
      {"key Down", std::string("\0P", 2)}, {"key Left", std::string("\0K", 2)},
      {"key Right", std::string("\0M", 2)}, {"key Home", std::string("\0G", 2)},
      {"key End", std::string("\0O", 2)}, {"key PgUp", std::string("\0I", 2)},
      {"key PgDn", std::string("\0Q", 2)}, {"key Ins", std::string("\0R", 2)},
      {"key Del", std::string("\0S", 2)}, {"key ?", "?"}, {"key #", "#"}, {"key a", "a"},
  };
  for (const auto& c : cases) {
    TestDesk t({.script = c.keys});
    pc().tickbyte();
    pc().tickbyte();
    pc().tickbyte();
    EXPECT_EQ(pc().pollkey(), c.expected) << c.keys;
    EXPECT_EQ(pc().pollkey(), "");
  }
}

TEST(PollKey, TheQueueHoldsFifteenKeys) {
  TestDesk t({.script = "type abcdefghijklmnopq"});
  for (int i = 0; i < 40; ++i) pc().tickbyte();
  std::string got;
  // An empty string marks an empty queue and ends the loop; of the 17 letters typed, p and q found
  // no room.
  for (Bytes k; !(k = pc().pollkey()).empty();) got += k;
  EXPECT_EQ(got, "abcdefghijklmno");
}

TEST(TickByte, WrapsAtTheLowByte) {
  TestDesk t({.script = "wait 15\n"});
  pc().waitsecs(15);  // 275 ticks
  EXPECT_EQ(pc().tickbyte(), int(ticks_now() & 0xFF));
  EXPECT_LT(pc().tickbyte(), 256);
}

TEST(DateText, MonthDayYear) {
  TestDesk t({.month = 1, .day = 1, .year = 2000});
  EXPECT_EQ(pc().datetext(), "01-01-2000");
  // Building a second desk makes pc() answer for that one; 3 and 7 differ, so swapped month and
  // day would show.
  TestDesk u({.month = 3, .day = 7, .year = 2000});
  EXPECT_EQ(pc().datetext(), "03-07-2000");
}

}  // namespace
}  // namespace vesk::test
