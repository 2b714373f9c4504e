#pragma once
// The DOS mouse driver behind interrupt 33h, as the desktop uses it:
//   AX=0  reset: AX=FFFFh (installed), BX=2 buttons; pointer hidden, at (320, 240), range the
//         whole 640x480 screen; held buttons stay held, they are the user's hand
//   AX=1  show: the visibility counter goes up, but never above 0 (visible at 0)
//   AX=2  hide: the counter goes down
//   AX=3  status: BX buttons (bit 0 left, bit 1 right, bit 2 middle), CX x, DX y; a change of
//         the buttons since the last status is reported even when the hand has undone it
//   AX=7  horizontal range CX..DX; AX=8 vertical range CX..DX (swapped when reversed)
// The desktop polls once a pass, and a press and release can both reach the host between two
// polls (a quick click, a tap on a touchpad). So the driver keeps the button changes it has not
// yet reported, oldest first: each status reports the next of them, and only when none is left
// the buttons as they are. A press and release that came together are seen as down by one
// status and as up by the next. A reset forgets the changes not yet reported (a click on a
// screen that is gone must not land on the new one), but held buttons stay held.
// Other services leave the registers as they are. Not modelled: event handlers, mickeys,
// other pointer shapes than the default arrow.
#include <array>
#include <cstdint>

#include "machine/screen_modes.h"

namespace vesk {

// The services by their number in AX.
namespace mouse_service {
constexpr int16_t kReset = 0, kShow = 1, kHide = 2, kStatus = 3, kHorizontalRange = 7, kVerticalRange = 8;
}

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
  int buttons() const { return buttons_; }  // as the hand holds them now
  int min_x() const { return min_x_; }
  int max_x() const { return max_x_; }
  int min_y() const { return min_y_; }
  int max_y() const { return max_y_; }

  // The default arrow: AND mask and XOR mask, bit 15 the leftmost pixel, hot spot (0, 0).
  static const std::array<uint16_t, 16> kArrowScreenMask;
  static const std::array<uint16_t, 16> kArrowCursorMask;
  static constexpr int kArrowHotX = 0, kArrowHotY = 0;

 private:
  void clamp();
  int next_status_buttons();
  // Enough for a few quick clicks of both buttons between two polls; when it is full, the newest
  // entry takes each further change, so the last one always holds the buttons as they are.
  static constexpr int kUnreportedChanges = 16;
  bool installed_;
  int visibility_ = -1;
  int x_ = 320, y_ = 240;
  int buttons_ = 0;
  std::array<uint8_t, kUnreportedChanges> unreported_{};  // the buttons after each change
  int unreported_count_ = 0;
  int min_x_ = 0, max_x_ = kDesktopRight, min_y_ = 0, max_y_ = kDesktopBottom;
};

}  // namespace vesk
