// Holding the main loop to its pace.
#include "host/main_loop_pace.h"

#include <algorithm>

namespace vesk {

uint64_t MainLoopPace::answer(uint64_t now_us, bool idle) {
  if (speed_ <= 0) return 0;
  const int speed = idle ? std::min(speed_, kIdlePassesPerSecond) : speed_;
  const double now = double(now_us);
  due_us_ = std::max(due_us_ + 1e6 / speed, now - kMostLagUs);
  return due_us_ - now >= kSleepStepUs ? uint64_t(due_us_) : 0;
}

}  // namespace vesk
