// The main loop: one pass after another with no wait between them; the host paces it.
#include "core/desktop_state.h"
#include "core/program_entry.h"

namespace vesk {

void main_loop_pass() {
  DesktopState& d = desk();
  pc().mousestatus(d.mouseleft, d.mouseright, d.mousex, d.mousey);
  d.keypress = pc().pollkey();
}

void main_loop() {
  for (;;) main_loop_pass();
}

}  // namespace vesk
