#pragma once
// The DOS mouse driver behind interrupt 33h, as the desktop uses it:
//   AX=0  reset: AX=FFFFh (installed), BX=2 buttons; pointer hidden, at (320, 240), range the
//         whole 640x480 screen; held buttons stay held, they are the user's hand
//   AX=1  show: the visibility counter goes up, but never above 0 (visible at 0)
//   AX=2  hide: the counter goes down
//   AX=3  status: BX buttons (bit 0 left, bit 1 right, bit 2 middle), CX x, DX y
//   AX=7  horizontal range CX..DX; AX=8 vertical range CX..DX (swapped when reversed)
// Other services leave the registers as they are. Not modelled: event handlers, mickeys,
// other pointer shapes than the default arrow.
#include <array>
#include <cstdint>

namespace vesk {

class MouseDriver {
 public:
  explicit MouseDriver(bool installed) : installed_(installed) {}

  bool installed() const { return installed_; }
  // Interrupt 33h with the four registers in and out.
  void interrupt(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);

  // The user's hand, from the host.
  void move_to(int x, int y);
  void set_button(int bit, bool down);

  bool visible() const { return installed_ && visibility_ >= 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  int buttons() const { return buttons_; }
  int min_x() const { return min_x_; }
  int max_x() const { return max_x_; }
  int min_y() const { return min_y_; }
  int max_y() const { return max_y_; }
  int visibility_counter() const { return visibility_; }

  // The default arrow: AND mask and XOR mask, bit 15 the leftmost pixel, hot spot (0, 0).
  static const std::array<uint16_t, 16> kArrowScreenMask;
  static const std::array<uint16_t, 16> kArrowCursorMask;

 private:
  void clamp();
  bool installed_;
  int visibility_ = -1;
  int x_ = 320, y_ = 240;
  int buttons_ = 0;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 479;
};

}  // namespace vesk
