// Showing a run-time error and making ready for the restart.
#include "core/error_trap.h"

#include "state/desktop_state.h"

namespace vesk {

// Searches ini\errors.ini for the number before the screen is cleared, shows the matching line or
// the bare code, then waits and resets what the restart relies on.
void error_trap(int number) {
  Machine& m = pc();
  DesktopState& d = desk();
  m.opentext("ini\\errors.ini", kFileErrors);
  bool matched = false;
  for (;;) {
    d.errline = m.readstritem(kFileErrors);
    if (textvalue(d.errline.substr(0, 3)) == number) {
      matched = true;
      break;
    }
    // Tested after the comparison, so the last entry is still matched.
    if (m.textend(kFileErrors)) break;
  }
  m.clearscreen();
  if (matched) {
    m.printline("An error has occured.");
    m.printline(d.errline);
  } else {
    m.printline("An unkown error has occurred.");
    m.printtext("Code");
    m.printnum(number);
  }
  m.printline("Data may have been lost.");
  m.printline("Press a key to attempt to continue.");
  m.waitsecs(0);
  // Covers files the failed code left open too, not only kFileErrors.
  m.closealltext();
  d.winopen[1] = 0;
  d.winopen[2] = 0;
}

}  // namespace vesk
