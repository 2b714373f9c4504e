#pragma once
// The window host's machine clock: real microseconds since the start of the run, on a steady
// clock that neither jumps nor goes back when the system's time of day is set, plus the time
// the host let the machine skip (a pause that nobody needs to sit through). The sound device's
// thread reads it too.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace vesk {

class RunClock {
 public:
  uint64_t now_us() const {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start_).count()) +
           skipped_us_.load(std::memory_order_relaxed);
  }
  // The clock starts again at 0: when the machine is connected, so that its trace begins at 0
  // as the headless one does, however long the window took to open. Only while no other thread
  // reads it (the sound device opens at the first tone).
  void restart() {
    start_ = std::chrono::steady_clock::now();
    skipped_us_.store(0, std::memory_order_relaxed);
  }
  // Moves the clock forward at once, as if us had passed.
  void skip(uint64_t us) { skipped_us_.fetch_add(us, std::memory_order_relaxed); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::atomic<uint64_t> skipped_us_{0};
};

}  // namespace vesk
