// The main loop: one pass after another with no wait between them; the host paces it.
#include "appbar/appbar.h"
#include "core/desktop_state.h"
#include "core/program_entry.h"
#include "windows/windows.h"

namespace vesk {

void main_loop_pass() {
  DesktopState& d = desk();
  pc().mousestatus(d.mouseleft, d.mouseright, d.mousex, d.mousey);
  d.keypress = pc().pollkey();
  pollinput();
  dragwindows();
  for (int16_t w = 1; w <= d.wincount; ++w) runwindow(d.winfile[size_t(w)], w);
}

void main_loop() {
  for (;;) main_loop_pass();
}

}  // namespace vesk
