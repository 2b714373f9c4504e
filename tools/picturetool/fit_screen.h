#pragma once
// Fitting a picture to the 320x200 boot screen. The screen is shown at 4:3, so its pixels are
// taller than wide: a picture keeps its look when it is fitted into a 4:3 box and then sampled
// into 320x200. A picture of exactly 320x200 is taken pixel for pixel.
#include <vector>

#include "rgb_image.h"

namespace picturetool {

constexpr int kBootWidth = 320, kBootHeight = 200;

enum class Fit {
  kKeepShape,  // the whole picture, its shape kept, centred; the rest black
  kStretch,    // the whole picture over the whole screen
  kFill,       // the whole screen, its shape kept, the overhang cut off
};

// Fits a picture that arrives a row at a time, from the top: only the screen's sums are held,
// so the memory it takes does not grow with the picture.
class ScreenFitter {
 public:
  ScreenFitter(int width, int height, Fit fit);
  void add_row(int y, const Rgb* row);
  RgbImage result() const;

 private:
  // The part of the picture, in picture pixels (fractions allowed), that a screen column or row
  // averages; [first, end) are the whole pixels it touches. Empty when it shows black.
  struct Span {
    double from = 0, to = 0;
    int first = 0, end = 0;
    bool empty = true;
  };
  int width_;
  bool exact_;
  std::vector<Span> columns_, rows_;
  std::vector<double> sums_;  // red, green, blue and total weight of each screen pixel
  RgbImage exact_picture_;
};

}  // namespace picturetool
