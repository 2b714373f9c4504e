// The main loop: one pass after another with no wait between them; the host paces it.
#include "appbar/appbar.h"
#include "state/desktop_state.h"
#include "core/program_entry.h"
#include "core/shutdown.h"
#include "windows/windows.h"

namespace vesk {

void main_loop_pass() {
  DesktopState& d = desk();
  pc().mousestatus(d.mouseleft, d.mouseright, d.mousex, d.mousey);
  d.keypress = pc().pollkey();
  try {
    pollinput();
  } catch (const ExitGuiRequest&) {
    shutdown();  // never returns: the program ends, or an error in it goes to the trap
  }
  dragwindows();
  for (int16_t w = 1; w <= d.wincount; ++w) runwindow(d.winfile[size_t(w)], w);
}

void main_loop() {
  for (;;) main_loop_pass();
}

}  // namespace vesk
