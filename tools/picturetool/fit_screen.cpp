// Resampling by area: every screen pixel is the average of the part of the picture it covers,
// which keeps thin lines and avoids the jagged look of nearest-pixel sampling when shrinking.
#include "fit_screen.h"

#include <algorithm>
#include <cmath>

namespace picturetool {
namespace {
constexpr double kShownAspect = 4.0 / 3.0;
}  // namespace

ScreenFitter::ScreenFitter(int width, int height, Fit fit)
    : width_(width), exact_(width == kBootWidth && height == kBootHeight) {
  if (exact_) {
    exact_picture_.width = width;
    exact_picture_.height = height;
    exact_picture_.pixels.resize(size_t(width) * size_t(height));
    return;
  }
  // The part of the 4:3 screen, in shown units (screen width 1), that the picture covers.
  const double aspect = double(width) / double(height);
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
  const double sx = width / px_w, sy = height / px_h;  // picture px per screen px
  const auto span = [](double from, double step, int size) {
    Span s;
    s.from = from;
    s.to = from + step;
    s.empty = from + step <= 0 || from >= size;
    s.first = int(std::floor(s.from));
    s.end = int(std::ceil(s.to));
    return s;
  };
  for (int x = 0; x < kBootWidth; ++x) columns_.push_back(span((x - left) * sx, sx, width));
  for (int y = 0; y < kBootHeight; ++y) rows_.push_back(span((y - top) * sy, sy, height));
  sums_.assign(size_t(kBootWidth) * kBootHeight * 4, 0.0);
}

void ScreenFitter::add_row(int y, const Rgb* row) {
  if (exact_) {
    std::copy(row, row + width_, exact_picture_.pixels.begin() + std::ptrdiff_t(y) * width_);
    return;
  }
  // The same sums, in the same order, as averaging each screen pixel's area of the whole picture.
  for (int sy = 0; sy < kBootHeight; ++sy) {
    const Span& r = rows_[size_t(sy)];
    if (r.empty || y < r.first || y >= r.end) continue;
    const double wy = std::min<double>(y + 1, r.to) - std::max<double>(y, r.from);
    if (wy <= 0) continue;
    for (int sx = 0; sx < kBootWidth; ++sx) {
      const Span& c = columns_[size_t(sx)];
      if (c.empty) continue;
      double* sum = &sums_[(size_t(sy) * kBootWidth + size_t(sx)) * 4];
      for (int x = std::max(c.first, 0); x < std::min(c.end, width_); ++x) {
        const double wx = std::min<double>(x + 1, c.to) - std::max<double>(x, c.from);
        if (wx <= 0) continue;
        const double w = wx * wy;
        for (int k = 0; k < 3; ++k) sum[k] += w * row[x][size_t(k)];
        sum[3] += w;
      }
    }
  }
}

RgbImage ScreenFitter::result() const {
  if (exact_) return exact_picture_;
  RgbImage out;
  out.width = kBootWidth;
  out.height = kBootHeight;
  out.pixels.assign(size_t(kBootWidth) * kBootHeight, Rgb{0, 0, 0});
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const double* sum = &sums_[i * 4];
    if (sum[3] > 0)
      for (int k = 0; k < 3; ++k) out.pixels[i][size_t(k)] = uint8_t(std::lround(sum[k] / sum[3]));
  }
  return out;
}

}  // namespace picturetool
