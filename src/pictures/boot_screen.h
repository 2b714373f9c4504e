#pragma once
// The boot screen: the boot picture, the settings of ini\system.ini with a progress line each;
// and waitticks, a pause counted in timer ticks.
#include <cstdint>

namespace vesk {
void bootscreen();
// Returns once n ticks of the timer have passed (at once for n <= 0); keys do not shorten it.
void waitticks(int16_t n);
}  // namespace vesk
