#pragma once
// Where the picture goes in the window: the 4:3 view at an integer scale where it fits,
// letterboxed, and the way back from a window position to a picture pixel and to the mouse
// driver's coordinates.
namespace vesk {

// Every mode is shown with the shape of the 640x480 screen.
constexpr int kViewWidth = 640, kViewHeight = 480;

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

// The largest integer scale at which a 640x480 view fits into the given area; at least 1.
int default_window_scale(int area_w, int area_h);

// The view inside an output of out_w x out_h pixels, centred: the largest integer multiple of
// 640x480 that fits, or, in an output smaller than that, the largest 4:3 rectangle.
ViewRect fit_view(int out_w, int out_h);

// The picture pixel under an output position, kept inside the picture when the position is in
// the borders around the view.
void picture_pixel_at(const ViewRect& view, int picture_w, int picture_h, int out_x, int out_y,
                      int& px, int& py);

// The mouse driver's coordinates of a picture pixel: mode 12 as they are, mode 13 with twice
// the columns (the driver counts 640), the text screen (640x400, 8x16 cells) in 8-unit cells.
void driver_position(int mode, int px, int py, int& x, int& y);

}  // namespace vesk
