#pragma once
// A picture as 8-bit red, green, blue per pixel, row by row.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace picturetool {

using Rgb = std::array<uint8_t, 3>;

struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // width * height
  Rgb& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgb& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace picturetool
