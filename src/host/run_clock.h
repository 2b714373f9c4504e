#pragma once
// The window host's machine clock: real microseconds since the start of the run, on a steady
// clock that neither jumps nor goes back when the system's time of day is set.
#include <chrono>
#include <cstdint>

namespace vesk {

class RunClock {
 public:
  uint64_t now_us() const {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start_).count());
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace vesk
