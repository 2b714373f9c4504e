#pragma once
// A raised window frame or busy box with its title bar; active is exactly 1 for the active look.
#include <cstdint>

#include "machine/bytes.h"

namespace vesk {
void drawframe(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const Bytes& title, int16_t active);
}
