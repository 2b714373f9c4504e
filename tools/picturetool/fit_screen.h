#pragma once
// Fitting a picture to the 320x200 boot screen. The screen is shown at 4:3, so its pixels are
// taller than wide: a picture keeps its look when it is fitted into a 4:3 box and then sampled
// into 320x200. A picture of exactly 320x200 is taken pixel for pixel.
#include "rgb_image.h"

namespace picturetool {

constexpr int kBootWidth = 320, kBootHeight = 200;

enum class Fit {
  kKeepShape,  // the whole picture, its shape kept, centred; the rest black
  kStretch,    // the whole picture over the whole screen
  kFill,       // the whole screen, its shape kept, the overhang cut off
};

RgbImage fit_to_boot_screen(const RgbImage& picture, Fit fit);

}  // namespace picturetool
