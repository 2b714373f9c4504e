// The busy box of start-up and shutdown.
#include "draw/busy_box.h"

#include "draw/drawframe.h"
#include "draw/drawtext.h"
#include "state/screen_layout.h"

namespace vesk {
namespace {
using namespace layout;
constexpr int kTextColour = 0;
}  // namespace

void drawbusybox(const Bytes& title) { drawframe(kBusyLeft, kBusyTop, kBusyRight, kBusyBottom, title, kActiveLook); }

void drawbusyline(const Bytes& text, int line) {
  drawtext(text, kBusyLineX, kBusyFirstLineY + (line - 1) * kBusyLineSpacing, kTextColour, kDefaultFont, 0);
}

}  // namespace vesk
