#pragma once
// A Picture turned into what a file or a window shows: palette indices and 8-bit colours.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

namespace vesk {

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;                    // width * height
  std::vector<std::array<uint8_t, 3>> palette;     // 8-bit red, green, blue
  uint8_t at(int x, int y) const { return indices[size_t(y) * size_t(width) + size_t(x)]; }
};

// A 6-bit DAC intensity as 8 bits, the way the PNG and the window show it.
constexpr uint8_t dac_to_8bit(uint8_t v) { v &= 63; return uint8_t((v << 2) | (v >> 4)); }

// Mode 12: 640x480 with 16 entries; mode 13: 320x200 with 256; mode 0: 640x400 in 8x16 cells
// with the 16 text colours. Neither the pointer nor the text cursor is drawn.
IndexedImage render_picture(const Picture& picture);

// The text grid: one line per row, trailing blanks removed.
std::string text_grid_lines(const Picture& picture);

}  // namespace vesk
