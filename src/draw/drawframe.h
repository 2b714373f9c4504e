#pragma once
// A raised window frame or busy box with its title bar; active is exactly 1 for the active look.
#include <cstdint>

#include "machine/bytes.h"

namespace vesk {
constexpr int16_t kActiveLook = 1;  // the active argument of the focused window and the busy box
void drawframe(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const Bytes& title, int16_t active);
}
