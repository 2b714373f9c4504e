// togglepanel: collapses the app bar into its strip, or shows it again and moves the windows
// that reach into the bar area up above it.
#include "appbar/appbar.h"
#include "appbar/appbar_geometry.h"
#include "state/desk_numbers.h"
#include "state/desktop_state.h"
#include "windows/windows.h"

namespace vesk {

using namespace appbar;

namespace {

// The bottom row that a window may have while the full bar is shown.
constexpr int16_t kLowestWindowRow = layout::kLowestRowAboveBar;

void collapse() {
  Machine& m = pc();
  const DesktopState& d = desk();
  m.mousehide();
  m.fillrect(kPanelLeft, kBarTop, kPanelRight, kBarBottom, d.bgcolour);
  m.fillrect(kFillLeft, kStripTop + 2, kFillRight, kDesktopBottom, d.panelcolour);
  m.drawline(kBevelLeft, kStripTop + 1, kFillRight, kStripTop + 1, kLight, kSolid);
  m.drawline(kBevelLeft, kStripTop + 2, kBevelLeft, kDesktopBottom, kLight, kSolid);
  m.drawline(kBevelRight, kStripTop + 2, kBevelRight, kDesktopBottom, kDark, kSolid);
  m.drawrect(kPanelLeft, kStripTop, kPanelRight, kBarBottom, kOutline, kSolid);
  m.mouseshow();
}

void show() {
  DesktopState& d = desk();
  for (int16_t w = 1; w <= 2; ++w) {
    const size_t s = size_t(w);
    if (d.winy2[s] <= kBarTop) continue;
    d.winredraw[1] = 1;
    d.winredraw[2] = 1;
    const int32_t up = int32_t(d.winy2[s]) - kLowestWindowRow;
    d.winy1[s] = to16(d.winy1[s] - up);  // a top already near -32768 cannot go higher
    d.winy2[s] = kLowestWindowRow;
    drawwindow(w);
    runwindow(d.winfile[s], w);
  }
  drawappbar();
  d.panelshown = 1;
}

}  // namespace

void togglepanel() {
  DesktopState& d = desk();
  d.panelshown = d.panelshown == 1 ? 0 : 1;
  if (d.panelshown == 0)
    collapse();
  else
    show();
}

}  // namespace vesk
