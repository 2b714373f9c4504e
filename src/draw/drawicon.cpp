// drawicon: an icon bitmap file read item by item (width, height, then a colour number per
// pixel, row by row) and painted pixel by pixel; colour numbers of 16 and more are see-through.
#include "draw/drawicon.h"

#include "state/desktop_state.h"

namespace vesk {
namespace {
constexpr int16_t kFirstTransparent = 16;
}

void drawicon(const Bytes& name, int16_t x, int16_t y) {
  Machine& m = pc();
  const int number = m.freefile();
  m.opentext(name, number);
  const int16_t w = m.readnumitem(number);
  const int16_t h = m.readnumitem(number);
  for (int r = 1; r <= h; ++r) {
    for (int c = 1; c <= w; ++c) {
      const int16_t k = m.readnumitem(number);
      // x + c and y + r stay within 16 bits plus one, and none of those wraps onto the screen.
      if (k < kFirstTransparent) m.setpixel(int32_t(x) + c, int32_t(y) + r, k);
    }
  }
  m.closetext(number);
}

}  // namespace vesk
