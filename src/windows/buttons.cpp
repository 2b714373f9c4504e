// Push buttons: drawbutton paints a button of the button table raised or pressed with its
// caption, and buttonhit tells whether the mouse holds it down now, repainting it only when
// its look changes.
#include "draw/drawtext.h"
#include "draw/raised_look.h"
#include "state/desk_numbers.h"
#include "state/desktop_state.h"
#include "state/screen_layout.h"
#include "windows/windows.h"

namespace vesk {
namespace {
using namespace raised;
constexpr int kCaption = 0;
using layout::kLeftDown;
}  // namespace

void drawbutton(int16_t b) {
  const DesktopState& d = desk();
  Machine& m = pc();
  const size_t n = button_slot(b);
  if (d.btnused[n] != 1) return;
  const bool pressed = d.btnpressed[n] != 0;
  const int top_left = pressed ? kDark : kLight;
  const int bottom_right = pressed ? kLight : kDark;
  const int32_t x1 = d.btnx1[n], y1 = d.btny1[n], x2 = d.btnx2[n], y2 = d.btny2[n];
  // Every corner first, so that a button too near the end of the 16-bit range fails before it
  // paints half a bevel.
  const int16_t in_left = to16(x1 + 1), in_top = to16(y1 + 1);
  const int16_t in_right = to16(x2 - 1), in_bottom = to16(y2 - 1);
  const int16_t left_end = to16(y2 - 2), top_start = to16(x1 + 2);
  m.drawrect(x1, y1, x2, y2, kOutline, kSolid);
  m.drawline(in_left, in_top, in_left, left_end, top_left, kSolid);
  m.drawline(top_start, in_top, in_right, in_top, top_left, kSolid);
  m.drawline(in_left, in_bottom, in_right, in_bottom, bottom_right, kSolid);
  m.drawline(in_right, in_top, in_right, in_bottom, bottom_right, kSolid);
  // The inside is not filled: the caption stands in the same place in both looks. Its left
  // end is always x1 + 1, also when that is one of drawtext's alignment values (-1, -2) for a
  // button of a window dragged off the left edge.
  drawtext_at(d.btncaption[n], in_left, in_top, kCaption, layout::kDefaultFont, 0);
}

int16_t buttonhit(int16_t b) {
  DesktopState& d = desk();
  const size_t n = button_slot(b);
  if (d.btnx1[n] == 0 || d.btnowner[n] != d.activewin) return 0;
  // Strictly inside: a pointer on the outline does not press.
  const bool pressed = d.mouseleft == kLeftDown && d.btnx1[n] < d.mousex && d.mousex < d.btnx2[n] &&
                       d.btny1[n] < d.mousey && d.mousey < d.btny2[n];
  if (pressed) {
    if (d.btnpressed[n] == 0) {
      d.btnpressed[n] = 1;
      drawbutton(b);
    }
    return 1;
  }
  if (d.btnpressed[n] == 1) {
    d.btnpressed[n] = 0;
    drawbutton(b);
  }
  return 0;
}

}  // namespace vesk
