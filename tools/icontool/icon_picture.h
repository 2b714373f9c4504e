#pragma once
// Icon bitmaps and PNG pictures: an icon is a width, a height and one colour number per pixel;
// 0 to 15 are desktop colours, 16 and more leave the desktop showing through.
#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

namespace icontool {

constexpr int kMaxWidth = 640, kMaxHeight = 480;  // the desktop screen
constexpr int16_t kSeeThrough = 16;
// A PNG file of a picture that fits the screen is far smaller; more is no picture icontool takes.
constexpr size_t kMostPngBytes = 64'000'000;

struct Icon {
  int width = 0, height = 0;
  std::vector<int16_t> colours;  // width * height, row by row
};

// A PNG of any kind, the bytes of the file at `path`: each pixel the nearest palette colour,
// or see-through when its alpha is below 128. Refuses pictures larger than the screen.
Icon icon_from_png(const std::string& path, const std::string& png, const Palette& palette);
// One row per line, CR LF line ends, as the desktop's text files keep them.
void write_icon(const std::string& path, const Icon& icon);

// An icon bitmap read as the desktop reads it; refuses one that draws nothing, one larger than
// the screen, and one that ends before its last colour number. `bytes` are the file's.
Icon read_icon(const std::string& path, const std::string& bytes);
// The icon as the desktop paints it: see-through pixels transparent.
void write_png(const std::string& path, const Icon& icon, const Palette& palette);

}  // namespace icontool
