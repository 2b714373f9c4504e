// drawframe: the black outline, the raised title bar with its title and its square, the black
// separator and the raised client area of every window and busy box, in fifteen strokes.
#include "draw/drawframe.h"

#include "draw/drawtext.h"
#include "draw/frame_geometry.h"
#include "draw/raised_look.h"
#include "state/desktop_state.h"
#include "state/screen_layout.h"

namespace vesk {
namespace {
using namespace raised;
constexpr int kTitleText = 0;
}  // namespace

void drawframe(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const Bytes& title, int16_t active) {
  using namespace frame;
  Machine& m = pc();
  const int l = x1, t = y1, r = x2, b = y2;
  const int bar = t + kTitleBarBottom, square = r - kTitleSquare;
  m.drawrect(l, t, r, b, kOutline, kSolid);
  m.drawline(l, t + kSeparator, r, t + kSeparator, kOutline, kSolid);
  // Title bar bevel; its dark right side comes after the light top, so that corner is dark.
  m.drawline(l + 1, t + 1, r - 1, t + 1, kLight, kSolid);
  m.drawline(l + 1, t + 2, l + 1, bar - 1, kLight, kSolid);
  m.drawline(l + 1, bar, r - 1, bar, kDark, kSolid);
  m.drawline(r - 1, t + 1, r - 1, bar - 1, kDark, kSolid);
  m.fillrect(l + kInset, t + kInset, r - kInset, bar - 1,
             active == kActiveLook ? desk().activetitlecolour : desk().inactivetitlecolour);
  // The title square at the right end of the bar.
  m.drawline(square + 1, t + 2, square + 1, bar - 1, kLight, kSolid);
  m.drawline(square, t + 2, square, bar - 1, kDark, kSolid);
  // Client area bevel and fill.
  m.drawline(l + 1, t + kClientBevel, r - 1, t + kClientBevel, kLight, kSolid);
  m.drawline(l + 1, t + kClientTop, l + 1, b - 2, kLight, kSolid);
  m.drawline(l + 1, b - 1, r - 1, b - 1, kDark, kSolid);
  m.drawline(r - 1, t + kClientBevel, r - 1, b - 2, kDark, kSolid);
  m.fillrect(l + kClientLeft, t + kClientTop, r - kInset, b - kInset, desk().appcolour);
  // The title starts at x1 + 2 wherever the window is: a window dragged to x1 = -3 or -4 must
  // not have its title centred or right-aligned on the screen.
  drawtext_at(title, l + kInset, t + kInset, kTitleText, layout::kDefaultFont);
}

}  // namespace vesk
