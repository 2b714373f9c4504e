#pragma once
// Icon bitmaps in memory: an icon is a width, a height and one colour number per pixel; 0 to 15
// are desktop colours, 16 and more leave the desktop showing through. PNG files are in
// icon_png.h, so that this part builds without libpng.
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

// The pixels of a picture, 4 bytes each (red, green, blue, alpha), row by row: each pixel the
// nearest palette colour, or see-through when its alpha is below 128. `name` is how messages
// call the picture; refuses pictures larger than the screen.
Icon icon_from_rgba(const std::string& name, int width, int height, const uint8_t* rgba, const Palette& palette);
// The icon as the desktop paints it, 4 bytes a pixel: see-through pixels transparent black.
std::vector<uint8_t> icon_rgba(const Icon& icon, const Palette& palette);

// The icon with each colour number below 16 changed to the colour of `to` nearest to the one it
// shows in `from`, so that it looks as before on a desktop with the new palette; see-through
// pixels stay as they are.
Icon remap_icon(const Icon& icon, const Palette& from, const Palette& to);

// The text of an icon bitmap: one row per line, CR LF line ends, as the desktop's text files
// keep them.
std::string icon_text(const Icon& icon);
// An icon bitmap read as the desktop reads it; refuses one that draws nothing, one larger than
// the screen, and one that ends before its last colour number. `bytes` are the file's.
Icon read_icon(const std::string& name, const std::string& bytes);

}  // namespace icontool
