#pragma once
// An icon bitmap file painted with its top left pixel at (x + 1, y + 1); colours of 16 and more
// are transparent.
#include <cstdint>

#include "machine/bytes.h"

namespace vesk {
void drawicon(const Bytes& name, int16_t x, int16_t y);
}
