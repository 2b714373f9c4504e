// The window's pace of the main loop: how many answers a second, in how few sleeps.
#include "host/main_loop_pace.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Runs answers for one second of clock, a machine that needs pass_us for each pass, and
// counts the answers and the sleeps.
struct Second { int answers = 0, sleeps = 0; };
Second run_second(MainLoopPace& pace, uint64_t start_us, uint64_t pass_us, bool idle) {
  Second s;
  uint64_t now = start_us;
  while (now < start_us + 1000000) {
    const uint64_t until = pace.answer(now, idle);
    if (until) {
      EXPECT_GE(until, now + uint64_t(MainLoopPace::kSleepStepUs)) << "a sleep shorter than a step";
      now = until;
      ++s.sleeps;
    }
    ++s.answers;
    now += pass_us;
  }
  return s;
}

TEST(MainLoopPace, AFastMachineGetsItsSpeedInAboutAHundredSleepsASecond) {
  MainLoopPace pace(1000);
  run_second(pace, 0, 10, false);  // settle
  const Second s = run_second(pace, 1000000, 10, false);
  EXPECT_NEAR(s.answers, 1000, 15);
  EXPECT_GE(s.sleeps, 80);   // a sleep for every ten or eleven answers,
  EXPECT_LE(s.sleeps, 105);  // not one for each
}

TEST(MainLoopPace, IdleGetsAFewPassesAndASlowMachineIsNotHeldBack) {
  MainLoopPace idle(1000);
  run_second(idle, 0, 10, true);
  const Second idle_second = run_second(idle, 1000000, 10, true);
  EXPECT_NEAR(idle_second.answers, MainLoopPace::kIdlePassesPerSecond, 1);
  EXPECT_NEAR(idle_second.sleeps, MainLoopPace::kIdlePassesPerSecond, 1) << "a sleep for each idle pass";
  MainLoopPace slow_speed(4);
  EXPECT_NEAR(run_second(slow_speed, 0, 10, true).answers, 4, 1) << "idle is never faster than the speed";

  // Passes of 2 ms: at most 500 fit in a second; none is held back.
  MainLoopPace slow(1000);
  const Second s = run_second(slow, 0, 2000, false);
  EXPECT_EQ(s.sleeps, 0);
  EXPECT_EQ(s.answers, 500);
}

TEST(MainLoopPace, AfterALongWaitOnlyAShortBurstCatchesUpAndMaxIsNeverHeld) {
  MainLoopPace pace(1000);
  run_second(pace, 0, 10, false);
  // The machine waited two seconds (a tone, a timed wait): the answers after it are not a
  // two-thousand-pass rush but at most the catch-up allowance, then the pace again.
  uint64_t now = 3000000;
  int before_first_sleep = 0;
  while (!pace.answer(now, false)) {
    ++before_first_sleep;
    now += 10;
  }
  EXPECT_LE(before_first_sleep, int(MainLoopPace::kMostLagUs / 1000 + MainLoopPace::kSleepStepUs / 1000) + 1);

  MainLoopPace max(0);
  EXPECT_EQ(run_second(max, 0, 10, false).sleeps, 0);
}

TEST(MainLoopPace, WakingMakesTheNextAnswerDueAtOnce) {
  MainLoopPace pace(1000);
  run_second(pace, 0, 10, true);  // idle: the next answer is due up to 10 ms ahead
  pace.wake(1000000);
  EXPECT_EQ(pace.answer(1000000, false), 0u);
}

}  // namespace
}  // namespace vesk
