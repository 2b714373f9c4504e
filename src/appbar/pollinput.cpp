// pollinput: the input step of every main-loop pass: clicks on the app bar's icons and on the
// collapsed strip, the polling of buttons 1 to 50, and the colour keys F5, F6 and F7.
#include "appbar/appbar.h"
#include "appbar/appbar_actions.h"
#include "appbar/appbar_geometry.h"
#include "state/desktop_state.h"
#include "windows/windows.h"

namespace vesk {

using namespace appbar;

namespace {

using layout::kLeftDown;
constexpr int kHighestColour = 15;
constexpr int kFirstPolledButton = 1;  // slot 0 is never polled

// Extended keys arrive as NUL and the scan code.
const Bytes kF5("\0?", 2), kF6("\0@", 2), kF7("\0A", 2);

bool on_icon(int i, int16_t x, int16_t y) {
  return icon_x(i) < x && x < icon_x(i) + kIconSpan && kIconY < y && y < kIconY + kIconSpan;
}

bool on_strip(int16_t x, int16_t y) { return kPanelLeft < x && x < kPanelRight && y > kStripTop; }

// The button is looked at, not its change: these act on every pass that finds it down. The
// icon rows end at 472 and the strip begins at 474, so one pass never both hides and shows the
// bar, and a button held after a toggle does not toggle back.
void clicks() {
  const DesktopState& d = desk();
  if (d.dragmode != 0 || d.mouseleft != kLeftDown) return;
  if (d.mousey > kBarTop && d.panelshown == 1) {
    for (int i = 1; i <= d.appcount; ++i) {
      if (!on_icon(i, d.mousex, d.mousey)) continue;
      switch (find_appbar_action(d.appcmd[size_t(i)])) {
        case AppBarAction::kExitGui: throw ExitGuiRequest{};
        case AppBarAction::kHidePanel: togglepanel(); break;
        case AppBarAction::kNone: break;
      }
    }
  }
  if (d.mousey > kBarTop && d.panelshown == 0 && on_strip(d.mousex, d.mousey)) togglepanel();
}

void poll_buttons() {
  DesktopState& d = desk();
  for (int16_t b = kFirstPolledButton; b <= kLastButton; ++b) d.btnpressed[size_t(b)] = buttonhit(b);
}

// One step round the sixteen colours. A value from the settings outside them, however large,
// starts again at 0; one below them climbs by one.
void next_colour(int16_t& colour) {
  const int next = colour + 1;
  colour = int16_t(next > kHighestColour ? 0 : next);
}

void colour_keys() {
  DesktopState& d = desk();
  if (d.keypress == kF5) {
    next_colour(d.activetitlecolour);
    d.dragmode = 1;  // the next pass with the button up redraws both windows in the new colour
  } else if (d.keypress == kF6) {
    next_colour(d.appcolour);
    d.dragmode = 1;
  } else if (d.keypress == kF7) {
    next_colour(d.panelcolour);
    drawappbar();
  }
}

}  // namespace

void pollinput() {
  clicks();
  poll_buttons();
  colour_keys();
}

}  // namespace vesk
