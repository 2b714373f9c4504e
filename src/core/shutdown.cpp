// shutdown: shades the desktop, shows the closing busy box, closes every file, pauses a
// moment, returns the display to text mode and ends the program with status 0.
#include "core/shutdown.h"

#include "appbar/appbar.h"
#include "draw/busy_box.h"
#include "machine/screen_modes.h"
#include "state/desktop_state.h"

namespace vesk {

namespace {
constexpr int kShade = 0;
// Every other pixel, the first one painted: each row starts one column further on than the
// row above, so every pixel whose x + y is even turns to the shade.
constexpr int kShadeStyle = 0xAAAA;
constexpr int kPauseSeconds = 1;
}  // namespace

void shutdown() {
  Machine& m = pc();
  m.mousehide();
  m.fillrect(0, 0, kDesktopRight, kDesktopBottom, desk().bgcolour);
  // The bar is drawn in full whatever panelshown holds; this reads ini\appbar.ini again, and
  // when that fails the error trap restarts the desktop instead of ending it.
  drawappbar();
  for (int y = 0; y <= kDesktopBottom; ++y) m.drawline(y % 2, y, y % 2 + kDesktopRight, y, kShade, kShadeStyle);
  drawbusybox("Shutting Down..");
  drawbusyline("Closing open files..", 1);
  m.closealltext();
  m.waitsecs(kPauseSeconds);  // a key cuts the pause short and stays in the queue
  m.setscreen(kTextMode);
  throw ProgramEnd{0, ""};  // an orderly end: nothing to report
}

}  // namespace vesk
