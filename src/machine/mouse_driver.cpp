// The mouse driver's own state and its interrupt services.
#include "machine/mouse_driver.h"

#include <algorithm>

namespace vesk {

// The two masks work as a pair: a 0 bit here blanks the pixel, then the cursor mask's bit is XORed
// in. Row 1 blanks the three leftmost pixels (0x1FFF) and 0x4000 lights the middle one, giving a
// white pixel between black edges.
const std::array<uint16_t, 16> MouseDriver::kArrowScreenMask = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
const std::array<uint16_t, 16> MouseDriver::kArrowCursorMask = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

// std::clamp needs the low bound not above the high one; the range services keep this by sorting
// CX and DX.
void MouseDriver::clamp() {
  x_ = std::clamp(x_, min_x_, max_x_);
  y_ = std::clamp(y_, min_y_, max_y_);
}

void MouseDriver::move_to(int x, int y) {
  x_ = x;
  y_ = y;
  clamp();
}

void MouseDriver::set_button(int bit, bool down) {
  const int now = down ? buttons_ | 1 << bit : buttons_ & ~(1 << bit);
  if (now == buttons_) return;  // a repeat of what the hand already does is no change
  buttons_ = now;
  // Stepping back one makes the write below replace slot 15, the newest entry, so the index stays
  // inside the array.
  if (unreported_count_ == kUnreportedChanges) --unreported_count_;
  unreported_[size_t(unreported_count_++)] = uint8_t(now);
}

int MouseDriver::next_status_buttons() {
  if (unreported_count_ == 0) return buttons_;
  const int oldest = unreported_[0];
  // The remaining changes move one slot forward; copying to a lower position is allowed although
  // the ranges overlap.
  std::copy(unreported_.begin() + 1, unreported_.begin() + unreported_count_, unreported_.begin());
  --unreported_count_;
  return oldest;
}

void MouseDriver::interrupt(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  if (!installed_) return;  // nothing answers: the registers come back as they went in
  switch (ax) {
    case mouse_service::kReset:
      ax = -1;
      bx = 2;
      visibility_ = -1;
      min_x_ = 0; max_x_ = kDesktopRight; min_y_ = 0; max_y_ = kDesktopBottom;
      x_ = 320; y_ = 240;
      unreported_count_ = 0;
      break;
    case mouse_service::kShow:
      // Hides nest: after two hides from 0 the counter is -2, and it takes two shows to make the
      // pointer visible.
      if (visibility_ < 0) ++visibility_;
      break;
    case mouse_service::kHide:
      if (visibility_ > -32768) --visibility_;
      break;
    case mouse_service::kStatus:
      // Each status uses up one queued change, while CX and DX give the present position, even if
      // the pointer moved after that change.
      bx = int16_t(next_status_buttons());
      cx = int16_t(x_);
      dx = int16_t(y_);
      break;
    case mouse_service::kHorizontalRange:
      min_x_ = std::min<int>(cx, dx);
      max_x_ = std::max<int>(cx, dx);
      clamp();
      break;
    case mouse_service::kVerticalRange:
      min_y_ = std::min<int>(cx, dx);
      max_y_ = std::max<int>(cx, dx);
      clamp();
      break;
    default:
      break;
  }
}

}  // namespace vesk
