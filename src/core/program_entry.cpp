// Program entry and the restart point.
#include "core/program_entry.h"

#include <string>

#include "state/desktop_state.h"
#include "core/error_trap.h"
#include "pictures/boot_screen.h"

namespace vesk {

namespace {
// init2 builds the bridge routine into this room.
void make_room_for_mouse_bridge() { desk().mousecode = Bytes(kMouseCodeBytes, ' '); }
}  // namespace

void start_at_restart_point() {
  make_room_for_mouse_bridge();
  init2();
}

void program_entry(BootScreen boot) {
  make_room_for_mouse_bridge();
  bool boot_shown = boot == BootScreen::kSkip;
  for (;;) {
    try {
      if (!boot_shown) {
        boot_shown = true;  // an error during the boot screen restarts at init2, not here
        bootscreen();
      }
      init2();  // the restart point
      main_loop();
    } catch (const RuntimeError& e) {
      pc().host().trace("trap " + std::to_string(e.number()));
      // The file is taken now: the trap's own reading of its texts would cover it.
      const TrappedError shown{e.number(), pc().last_file()};
      try {
        error_trap(e.number());  // an error in here is not caught again
      } catch (const RuntimeError& failed) {
        throw TrapFailed(failed.number(), pc().last_file(), shown);
      } catch (const HostEnd&) {
        throw EndedInTrap{{}, shown};
      }
    }
  }
}

}  // namespace vesk
