#pragma once
// A see-through pixel laid over black, as picturetool make lays every picture: the same rule for
// a PNG the program reads and for the pixels the page hands over.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace picturetool {

// Laying a colour over black is done on light, not on the sRGB numbers, so that half see-through
// white becomes the grey that looks half as bright.
class OverBlack {
 public:
  OverBlack() {
    for (int v = 0; v < 256; ++v) {
      const double c = v / 255.0;
      linear_[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
  }
  uint8_t operator()(uint8_t value, uint8_t alpha) const {
    if (alpha == 255) return value;
    if (alpha == 0) return 0;
    const double l = linear_[value] * alpha / 255.0;
    const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return uint8_t(std::lround(std::clamp(c, 0.0, 1.0) * 255));
  }

 private:
  double linear_[256];
};

}  // namespace picturetool
