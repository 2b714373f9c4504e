// The window's arithmetic: view placement, letterboxing and the mouse's way back.
#include "host/display_layout.h"

#include <algorithm>

namespace vesk {
namespace {
constexpr int kTextCellWidth = 8, kTextCellHeight = 16, kDriverTextCell = 8;
}  // namespace

int default_window_scale(int area_w, int area_h) {
  return std::max(1, std::min(area_w / kViewWidth, area_h / kViewHeight));
}

ViewRect fit_view(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return {};
  ViewRect v;
  const int scale = std::min(out_w / kViewWidth, out_h / kViewHeight);
  if (scale >= 1) {
    v.w = kViewWidth * scale;
    v.h = kViewHeight * scale;
  } else if (out_w * kViewHeight <= out_h * kViewWidth) {  // narrower than 4:3
    v.w = out_w;
    v.h = std::max(1, out_w * kViewHeight / kViewWidth);
  } else {
    v.h = out_h;
    v.w = std::max(1, out_h * kViewWidth / kViewHeight);
  }
  v.x = (out_w - v.w) / 2;
  v.y = (out_h - v.h) / 2;
  return v;
}

void picture_pixel_at(const ViewRect& view, int picture_w, int picture_h, int out_x, int out_y,
                      int& px, int& py) {
  if (view.w <= 0 || view.h <= 0 || picture_w <= 0 || picture_h <= 0) {
    px = py = 0;
    return;
  }
  // Floor division keeps positions left of or above the view at pixel 0 after clamping.
  const long long dx = (long long)(out_x - view.x) * picture_w;
  const long long dy = (long long)(out_y - view.y) * picture_h;
  px = int(std::clamp<long long>(dx < 0 ? -1 : dx / view.w, 0, picture_w - 1));
  py = int(std::clamp<long long>(dy < 0 ? -1 : dy / view.h, 0, picture_h - 1));
}

void driver_position(int mode, int px, int py, int& x, int& y) {
  switch (mode) {
    case 13:
      x = px * 2;
      y = py;
      break;
    case 0:
      x = px / kTextCellWidth * kDriverTextCell;
      y = py / kTextCellHeight * kDriverTextCell;
      break;
    default:
      x = px;
      y = py;
      break;
  }
}

}  // namespace vesk
