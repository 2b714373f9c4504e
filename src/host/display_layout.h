#pragma once
// Where the picture goes in the window: the 4:3 view at the largest whole-number scale that
// fits, or, where no scale above 1 fits, as large as the window allows with sharp pixel edges;
// letterboxed either way. And the way back from a window position to a picture pixel.
#include <string>

namespace vesk {

// Every mode is shown with the shape of the 640x480 screen.
constexpr int kViewWidth = 640, kViewHeight = 480;

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

// The largest whole-number scale at which a 640x480 view fits into the given area; 0 when
// not even 640x480 fits.
int largest_fitting_scale(int area_w, int area_h);

// Room left on a display for a window's title bar and frame.
constexpr int kWindowFrameAllowance = 48;
// The largest scale whose window, frame included, fits a display's usable area; 0 for none.
int display_window_scale(int usable_w, int usable_h);
// The window's scale when none is asked for: the largest whose window fits, at least 1.
int default_window_scale(int usable_w, int usable_h);
// Why a window at the asked scale does not fit a display's usable area, naming the largest that
// does; empty when it fits. Scale 1 is never refused: the window system makes room for the
// smallest window, and the picture fits what the window gets.
std::string scale_refusal(int asked, int usable_w, int usable_h);

// The view inside an output of out_w x out_h pixels, centred: the largest whole-number multiple
// of 640x480 when that is 2 or more, otherwise the largest 4:3 rectangle (640x480 itself in an
// output of that size).
ViewRect fit_view(int out_w, int out_h);

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};

// The picture is first enlarged pixel by pixel to a whole number of times its size in each
// direction, the least that covers the view, and then smoothed down to the view: each pixel's
// edge blurs over at most one pixel of the view, where smoothing all the way would blur it over
// the whole pixel. A view that is a whole multiple of the picture needs no smoothing and gets
// the view's own size.
Size sharp_prescale(int picture_w, int picture_h, const ViewRect& view);

// The picture pixel under an output position, kept inside the picture when the position is in
// the borders around the view.
void picture_pixel_at(const ViewRect& view, int picture_w, int picture_h, int out_x, int out_y,
                      int& px, int& py);

}  // namespace vesk
