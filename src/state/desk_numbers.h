#pragma once
// The arithmetic and table bounds that the window routines share: a position that leaves 16
// bits is an overflow and a window or button number outside its table is out of range, both
// run-time errors, so that a bad window file shows on the screen instead of drawing elsewhere.
#include <cstddef>
#include <cstdint>

#include "state/desktop_state.h"
#include "machine/runtime_error.h"

namespace vesk {

// A desktop number computed from others, as the PC's integer arithmetic gives it: error 6 when
// it does not fit in 16 bits.
inline int16_t to16(int32_t value) {
  if (value < INT16_MIN || value > INT16_MAX) raise_error(err::kOverflow);
  return int16_t(value);
}

// Index into the window table (slots 0, 1, 2).
inline size_t window_slot(int32_t w) {
  if (w < 0 || w >= kWindowSlots) raise_error(err::kSubscriptOutOfRange);
  return size_t(w);
}

// Index into the button table (numbers 0 to 50).
inline size_t button_slot(int32_t b) {
  if (b < 0 || b >= kButtonSlots) raise_error(err::kSubscriptOutOfRange);
  return size_t(b);
}

}  // namespace vesk
