// The window's arithmetic: view placement, letterboxing and the way back to the picture.
#include "host/display_layout.h"

#include <algorithm>

namespace vesk {
// Works out how large a 4:3 view can be, where it sits in the window and which picture pixel lies
// under a window position. The scale functions all rest on one integer division, so a partly
// fitting multiple never counts. Positions must be mapped back with the same rectangle that placed
// the view, since its offset and size undo the placement.
int largest_fitting_scale(int area_w, int area_h) {
  if (area_w <= 0 || area_h <= 0) return 0;
  return std::min(area_w / kViewWidth, area_h / kViewHeight);
}

int display_window_scale(int usable_w, int usable_h) {
  return largest_fitting_scale(usable_w, usable_h - kWindowFrameAllowance);
}

int default_window_scale(int usable_w, int usable_h) { return std::max(1, display_window_scale(usable_w, usable_h)); }

std::string scale_refusal(int asked, int usable_w, int usable_h) {
  const int largest = default_window_scale(usable_w, usable_h);
  if (asked <= largest) return {};
  return "--scale " + std::to_string(asked) + ": a " + std::to_string(kViewWidth * asked) + "x" +
         std::to_string(kViewHeight * asked) + " window does not fit the display (" + std::to_string(usable_w) + "x" +
         std::to_string(usable_h) + " usable); the largest scale that fits is " + std::to_string(largest);
}

ViewRect fit_view(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return {};
  ViewRect v;
  const int scale = largest_fitting_scale(out_w, out_h);
  // At 1366x768 the scale is 1, so the height limits the view: 1024x768 at x = 171.
  if (scale >= 2) {
    v.w = kViewWidth * scale;
    v.h = kViewHeight * scale;
  } else if (out_w * kViewHeight <= out_h * kViewWidth) {  // as wide as 4:3 or narrower
    v.w = out_w;
    // A 1 pixel wide output would otherwise round to height 0.
    v.h = std::max(1, out_w * kViewHeight / kViewWidth);
  } else {
    v.h = out_h;
    v.w = std::max(1, out_h * kViewWidth / kViewHeight);
  }
  v.x = (out_w - v.w) / 2;
  v.y = (out_h - v.h) / 2;
  return v;
}

Size sharp_prescale(int picture_w, int picture_h, const ViewRect& view) {
  if (picture_w <= 0 || picture_h <= 0 || view.w <= 0 || view.h <= 0) return {};
  // Rounds up so the enlarged picture covers the view: 320x200 for 1024x768 takes 4 both ways,
  // giving 1280x800.
  const int kx = (view.w + picture_w - 1) / picture_w, ky = (view.h + picture_h - 1) / picture_h;
  return {picture_w * kx, picture_h * ky};
}

void picture_pixel_at(const ViewRect& view, int picture_w, int picture_h, int out_x, int out_y,
                      int& px, int& py) {
  if (view.w <= 0 || view.h <= 0 || picture_w <= 0 || picture_h <= 0) {
    px = py = 0;
    return;
  }
  // Floor division keeps positions left of or above the view at pixel 0 after clamping.
  const long long dx = (long long)(out_x - view.x) * picture_w;
  // Multiplied before dividing, to keep the fraction: 512 pixels into a 1024 wide view of a 320
  // wide picture gives 163840 / 1024 = 160.
  const long long dy = (long long)(out_y - view.y) * picture_h;
  px = int(std::clamp<long long>(dx < 0 ? -1 : dx / view.w, 0, picture_w - 1));
  py = int(std::clamp<long long>(dy < 0 ? -1 : dy / view.h, 0, picture_h - 1));
}

}  // namespace vesk
