// The busy box of start-up and shutdown.
#include "draw/busy_box.h"

#include "draw/drawframe.h"
#include "draw/drawtext.h"

namespace vesk {
namespace {
// Draws a box at fixed coordinates, then text over it; drawbusybox goes first, since its fill
// would cover earlier lines.
constexpr int16_t kLeft = 170, kTop = 165, kRight = 480, kBottom = 315;
constexpr int16_t kActiveLook = 1;
constexpr int kLineX = 172, kFirstLineY = 185, kLineSpacing = 10, kTextColour = 0;
}  // namespace

void drawbusybox(const Bytes& title) { drawframe(kLeft, kTop, kRight, kBottom, title, kActiveLook); }

void drawbusyline(const Bytes& text, int line) {
  drawtext(text, kLineX, kFirstLineY + (line - 1) * kLineSpacing, kTextColour, "mssans", 0);
}

}  // namespace vesk
