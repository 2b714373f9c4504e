#pragma once
// The headless host's virtual clock, kept in one place for the host and for the recorder that
// counts as the host would: a millisecond a step, except steps that a recording's "clock" holds
// back.
#include <algorithm>
#include <cstdint>

namespace vesk {

struct HeadlessClock {
  // The clock advance of one mouse status query or tick read.
  static constexpr uint64_t kStepUs = 1000;

  uint64_t now_us = 0;
  uint64_t held_us = 0;  // steps of the clock that are to pass without moving it

  // One status query or tick read: the clock moves a step, less what it still holds back.
  void step() {
    const uint64_t held = std::min(held_us, kStepUs);
    held_us -= held;
    now_us += kStepUs - held;
  }
  // A recording says where the window's clock stood: a clock behind it moves on at once, one
  // ahead of it stands still at its next steps for as long as it is ahead (it never goes back).
  void set(uint64_t at_us) {
    held_us = at_us < now_us ? now_us - at_us : 0;
    now_us = std::max(now_us, at_us);
  }
};

}  // namespace vesk
