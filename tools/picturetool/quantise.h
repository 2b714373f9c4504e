#pragma once
// At most 256 colours for the boot picture's one global table. A picture that has more is
// reduced by median cut, optionally with error diffusion. The table is then arranged for the
// boot screen's progress line, which is drawn in entry 0 over a bar of entry 248: entry 0 gets
// the darkest colour and entry 248 the lightest, so the line is always readable.
#include <cstdint>
#include <vector>

#include "rgb_image.h"

namespace picturetool {

constexpr int kTableEntries = 256;
constexpr int kProgressBarEntry = 248, kProgressTextEntry = 0;

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;  // width * height
  std::vector<Rgb> table;        // always kTableEntries; unused entries black
  int colours_used = 0;
};

enum class Dither { kNone, kFloydSteinberg };

IndexedPicture quantise(const RgbImage& image, Dither dither);

}  // namespace picturetool
