#pragma once
// A picture as 8-bit red, green, blue per pixel, row by row, and reading any PNG into one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace picturetool {

using Rgb = std::array<uint8_t, 3>;

struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // width * height
  Rgb& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgb& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A row is held whole: a side of a million pixels (a row of up to 8 MB as libpng reads it) is
// far beyond any picture that is fitted to 320x200, and a larger one is a broken file.
constexpr uint32_t kMostSide = 1000000;

// An interlaced PNG is held whole while its seven passes arrive: the most pixels it may have
// (a 4096x4096 picture, 48 MB as RGB).
constexpr uint64_t kMostInterlacedPixels = uint64_t(4096) * 4096;

// Reads any PNG (grey, paletted, 16-bit, with alpha; see-through parts laid over black) one row
// at a time: SIZE gets its width and height first, then ROW each row from the top. Only a row
// is held, so a picture of any size is read in little memory. Throws ToolError.
void read_png_rows(const std::string& path, const std::function<void(int width, int height)>& size,
                   const std::function<void(int y, const Rgb* row)>& row);

}  // namespace picturetool
