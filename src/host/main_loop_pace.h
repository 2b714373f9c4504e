#pragma once
// The pace of the desktop's main loop in the window: mouse status answers at most `speed` a
// second, held back in coarse sleeps (a burst of answers, then one sleep of several
// milliseconds) so that the processor wakes about a hundred times a second rather than a
// thousand. An idle desktop, one whose passes all do the same, gets a few passes a second: enough
// that a window file edited meanwhile shows soon, few enough that the processor sleeps.
#include <cstdint>

namespace vesk {

class MainLoopPace {
 public:
  explicit MainLoopPace(int speed) : speed_(speed) {}  // 0: no pacing

  // One answer at clock now_us: the clock until which the host sleeps first, 0 for no sleep.
  uint64_t answer(uint64_t now_us, bool idle);
  // The user's hand woke the host: the next answer is due now.
  void wake(uint64_t now_us) { due_us_ = double(now_us); }

  static constexpr double kSleepStepUs = 10000;  // sleep once this far ahead of the pace
  static constexpr double kMostLagUs = 20000;    // a machine that fell behind catches up this much at most
  static constexpr int kIdlePassesPerSecond = 10;

 private:
  int speed_;
  double due_us_ = 0;  // when the latest answer was due
};

}  // namespace vesk
