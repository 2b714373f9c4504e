// init2: the start-up routine that builds the desktop, at program entry and after every error.
#include "core/desktop_state.h"
#include "core/program_entry.h"

namespace vesk {

void init2() {
  pc().setscreen(12);
  pc().fillrect(0, 0, 639, 479, desk().bgcolour);
  desk().dragmode = 1;
}

}  // namespace vesk
