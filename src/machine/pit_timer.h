#pragma once
// The PC timer: channel 0 counts 1,193,182 Hz down from 65,536, so the BIOS tick counter at
// 0040:006C advances about 18.2 times a second. The machine clock comes from the host.
#include <cstdint>

namespace vesk {

constexpr uint64_t kPitHz = 1193182;
constexpr uint64_t kPitDivisor = 65536;

// Ticks that have passed after us microseconds.
constexpr uint64_t ticks_at(uint64_t us) { return us * kPitHz / (kPitDivisor * 1000000); }
// The first microsecond at which the tick count reaches ticks.
constexpr uint64_t tick_start_us(uint64_t ticks) {
  return (ticks * kPitDivisor * 1000000 + kPitHz - 1) / kPitHz;
}
// The duration of a number of ticks, in microseconds.
inline double ticks_to_us(double ticks) { return ticks * double(kPitDivisor) * 1e6 / double(kPitHz); }

// The length of a timed wait of n seconds in ticks: 18 a second plus one every five seconds
// (rounded), so 2 seconds are 36 ticks. Returns 0 for a wait that only a key ends.
constexpr uint64_t wait_ticks(int64_t n) {
  if (n <= 0 || n >= 131072) return 0;
  const uint64_t s = uint64_t(n);
  return 18 * s + s / 5 + ((s % 5 == 3 || s % 5 == 4) ? 1 : 0);
}

}  // namespace vesk
