// Focus and dragging: once a pass, dragwindows gives the focus to a clicked window, grabs a
// window by its title bar and moves its outline with the pointer, and redraws both windows
// when the button is let go (or when someone asked for a redraw through dragmode). Only a grab
// makes drag steps: a button held while a redraw is pending waits for its release.
#include "draw/frame_geometry.h"
#include "draw/raised_look.h"
#include "machine/screen_modes.h"
#include "state/desk_numbers.h"
#include "state/desktop_state.h"
#include "state/screen_layout.h"
#include "windows/windows.h"

namespace vesk {
namespace {

constexpr int kOutlineColour = 7;
using raised::kSolid;
using layout::kLeftDown, layout::kLeftUp;
constexpr int16_t kScreenRight = kDesktopRight, kScreenBottom = kDesktopBottom;
// A dragged window's top stays at row 14 or lower, clear of the desktop's title line; its
// bottom at row 452 or higher above the app bar, 472 above the collapsed strip.
constexpr int32_t kLowestTop = layout::kHighestWindowTop;
constexpr int32_t kBottomAboveAppBar = layout::kLowestRowAboveBar, kBottomAboveStrip = layout::kLowestRowAboveStrip;

bool in_title_band(size_t s, int32_t mx, int32_t my) {
  const DesktopState& d = desk();
  return frame::in_title_band(d.winx1[s], d.winy1[s], d.winx2[s], mx, my);
}

bool strictly_inside(size_t s, int32_t mx, int32_t my) {
  const DesktopState& d = desk();
  return d.winx1[s] < mx && mx < d.winx2[s] && d.winy1[s] < my && my < d.winy2[s];
}

void redraw_window(int16_t w) {
  drawwindow(w);
  runwindow(desk().winfile[window_slot(w)], w);
}

void grab(int16_t s) {
  DesktopState& d = desk();
  const size_t slot = window_slot(s);
  const int32_t mx = d.mousex, my = d.mousey;
  const int16_t left = to16(mx - d.winx1[slot]), top = to16(my - d.winy1[slot]);
  const int16_t right = to16(d.winx2[slot] - mx), bottom = to16(d.winy2[slot] - my);
  d.dragmode = 1;
  d.grabbed = 1;
  if (s != 0) d.activewin = s;  // slot 0 is the active window already
  d.grableft = left;
  d.grabtop = top;
  d.grabright = right;
  d.grabbottom = bottom;
  pc().mousehide();
  drawoutline(s, 1);
}

void change_focus(int16_t s) {
  DesktopState& d = desk();
  const int16_t old = d.activewin;
  d.activewin = s;
  pc().mousehide();
  d.winredraw[1] = 1;
  d.winredraw[2] = 1;
  redraw_window(old);
  redraw_window(s);
  pc().mouseshow();
}

// Step 2: with the left button down, slot 0 (the active window's copy) first, then 1 and 2.
void scan() {
  DesktopState& d = desk();
  const int32_t mx = d.mousex, my = d.mousey;
  for (int16_t s = 0; s < kWindowSlots; ++s) {
    const size_t slot = size_t(s);
    // The active window as it stands at each test: a focus change moves it mid-scan.
    const size_t active = window_slot(d.activewin);
    if (d.dragmode == 0 && in_title_band(slot, mx, my)) {
      if (s != d.activewin && strictly_inside(active, mx, my)) continue;  // the active window covers it
      grab(s);
      return;
    }
    if (d.dragmode == 0 && s != d.activewin && strictly_inside(slot, mx, my) && !strictly_inside(active, mx, my))
      change_focus(s);
  }
}

// Step 3: the outline follows the pointer, which is kept where the window stays on screen.
void drag_step() {
  DesktopState& d = desk();
  const int32_t bottom_limit = d.panelshown == 1 ? kBottomAboveAppBar : kBottomAboveStrip;
  pc().mouselimits(0, to16(d.grabtop + kLowestTop), kScreenRight, to16(bottom_limit - d.grabbottom));
  const int32_t mx = d.mousex, my = d.mousey;
  // Without a window there is nothing to move: the scratch slot would leave a trail of outlines
  // that no drop redraw removes.
  const bool has_window = d.activewin >= 1 && d.activewin <= d.wincount;
  if (has_window && (mx != d.lastdragx || my != d.lastdragy)) {
    const int16_t w = d.activewin;
    const size_t slot = window_slot(w);
    const int16_t x1 = to16(mx - d.grableft), y1 = to16(my - d.grabtop);
    const int16_t x2 = to16(mx + d.grabright), y2 = to16(my + d.grabbottom);
    drawoutline(w, 0);
    d.winx1[slot] = x1;
    d.winy1[slot] = y1;
    d.winx2[slot] = x2;
    d.winy2[slot] = y2;
    drawoutline(w, 1);
  }
  d.lastdragx = d.mousex;
  d.lastdragy = d.mousey;
}

// Step 4: both windows again, the other one first so that the active one ends on top.
void drop_redraw() {
  DesktopState& d = desk();
  pc().mouselimits(0, 0, kScreenRight, kScreenBottom);
  d.dragmode = 0;
  d.grabbed = 0;
  d.winredraw[1] = 1;
  d.winredraw[2] = 1;
  const int16_t other = d.activewin == 1 ? 2 : 1;
  if (other <= d.wincount) redraw_window(other);
  if (d.activewin >= 1 && d.activewin <= d.wincount) redraw_window(d.activewin);
  pc().mouseshow();
}

}  // namespace

void dragwindows() {
  DesktopState& d = desk();
  const size_t active = window_slot(d.activewin);
  if (active == 0) {
    d.winx1[0] = d.winy1[0] = d.winx2[0] = d.winy2[0] = 0;
  } else {
    d.winx1[0] = d.winx1[active];
    d.winy1[0] = d.winy1[active];
    d.winx2[0] = d.winx2[active];
    d.winy2[0] = d.winy2[active];
  }
  if (d.mouseleft == kLeftDown) scan();
  // A button held since init2, F5 or F6 set dragmode grabbed nothing: its offsets would be
  // those of an old grab or none, and the window would jump to them. It waits for the release,
  // and the drop redraw follows.
  if (d.dragmode == 1 && d.mouseleft == kLeftDown && d.grabbed == 1) drag_step();
  if (d.mouseleft == kLeftUp && d.dragmode == 1) drop_redraw();
}

void drawoutline(int16_t w, int16_t mode) {
  const DesktopState& d = desk();
  Machine& m = pc();
  const size_t s = window_slot(w);
  const int16_t x1 = d.winx1[s], y1 = d.winy1[s], x2 = d.winx2[s], y2 = d.winy2[s];
  if (mode == 1) {
    m.fillrect(x1, y1, x2, y2, d.bgcolour);
    m.drawrect(x1, y1, x2, y2, kOutlineColour, kSolid);
  } else if (mode == 0) {
    m.drawrect(x1, y1, x2, y2, d.bgcolour, kSolid);  // the inside is left as it is
  }
}

}  // namespace vesk
