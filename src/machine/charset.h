#pragma once
// The adapter's built-in character set, in 8x16 cells (text mode, mode 12) and 8x8 cells
// (mode 13). One byte per row, bit 7 the leftmost pixel; 256 glyphs in code page 437 order.
#include <cstdint>

#include "machine/screen_modes.h"

namespace vesk {
constexpr int kSmallCellHeight = 8;  // mode 13's cells; the others are kTextCellHeight high
extern const uint8_t kCharset8x16[256 * kTextCellHeight];
extern const uint8_t kCharset8x8[256 * kSmallCellHeight];
}
