// Resampling by area: every screen pixel is the average of the part of the picture it covers,
// which keeps thin lines and avoids the jagged look of nearest-pixel sampling when shrinking.
#include "fit_screen.h"

#include <algorithm>
#include <cmath>

namespace picturetool {
namespace {

constexpr double kShownAspect = 4.0 / 3.0;

// The picture's rectangle [x0, x1) x [y0, y1) averaged, in picture pixels (fractions allowed).
Rgb area_average(const RgbImage& p, double x0, double y0, double x1, double y1) {
  double sum[3] = {0, 0, 0}, total = 0;
  for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y) {
    const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
    if (wy <= 0 || y < 0 || y >= p.height) continue;
    for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
      const double wx = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
      if (wx <= 0 || x < 0 || x >= p.width) continue;
      const double w = wx * wy;
      const Rgb& c = p.at(x, y);
      for (int k = 0; k < 3; ++k) sum[k] += w * c[size_t(k)];
      total += w;
    }
  }
  Rgb out{0, 0, 0};
  if (total > 0)
    for (int k = 0; k < 3; ++k) out[size_t(k)] = uint8_t(std::lround(sum[k] / total));
  return out;
}

}  // namespace

RgbImage fit_to_boot_screen(const RgbImage& picture, Fit fit) {
  RgbImage out;
  out.width = kBootWidth;
  out.height = kBootHeight;
  out.pixels.assign(size_t(kBootWidth) * kBootHeight, Rgb{0, 0, 0});
  if (picture.width == kBootWidth && picture.height == kBootHeight) return picture;

  // The part of the 4:3 screen, in shown units (screen width 1), that the picture covers.
  const double aspect = double(picture.width) / double(picture.height);
  double shown_w = 1.0, shown_h = 1.0;  // as fractions of the screen's width and height
  if (fit == Fit::kKeepShape) {
    if (aspect > kShownAspect) shown_h = kShownAspect / aspect;
    else shown_w = aspect / kShownAspect;
  } else if (fit == Fit::kFill) {
    if (aspect > kShownAspect) shown_w = aspect / kShownAspect;
    else shown_h = kShownAspect / aspect;
  }
  const double px_w = shown_w * kBootWidth, px_h = shown_h * kBootHeight;  // in screen pixels
  const double left = (kBootWidth - px_w) / 2, top = (kBootHeight - px_h) / 2;
  const double sx = picture.width / px_w, sy = picture.height / px_h;  // picture px per screen px
  for (int y = 0; y < kBootHeight; ++y) {
    for (int x = 0; x < kBootWidth; ++x) {
      const double x0 = (x - left) * sx, y0 = (y - top) * sy;
      if (x0 + sx <= 0 || y0 + sy <= 0 || x0 >= picture.width || y0 >= picture.height) continue;
      out.at(x, y) = area_average(picture, x0, y0, x0 + sx, y0 + sy);
    }
  }
  return out;
}

}  // namespace picturetool
