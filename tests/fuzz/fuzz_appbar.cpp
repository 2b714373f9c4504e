// Fuzzing the app bar over arbitrary ini\appbar.ini files and mouse states. Input: 2 bytes
// pointer x, 2 bytes y (folded near the bar unless the low bit of x is set), a flag byte (bit 0
// left button down, bit 1 dragmode, bit 2 panelshown, bits 3-4 none/F5/F6/F7), 2 bytes for
// window 1's bottom row, then the file's bytes. Only run-time errors and the program's own end
// may come out, and the count never leaves the entry tables.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "appbar/appbar.h"
#include "state/desktop_state.h"
#include "machine/mouse_bridge_table.h"
#include "common/scratch_desk.h"

namespace {

struct AppBarFuzzDesk : tools::ScratchDesk {
  AppBarFuzzDesk() : ScratchDesk({"ini"}) {
    write("a", "2,2,1,2,3,4");
    write("b", "1,1,16");
    write("w.win", "10,20,200,300,\"W\"\r\nButton,5,\"B\",10,10,50,30\r\n");
  }
  const vesk::Bytes bridge = vesk::mouse_bridge_bytes();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static AppBarFuzzDesk fuzz;
  if (size < 7 || size > 4096) return 0;
  int16_t x = int16_t(data[0] | data[1] << 8), y = int16_t(data[2] | data[3] << 8);
  if (!(data[0] & 1)) x = int16_t(x % 340 + 150), y = int16_t(y % 40 + 445);
  const uint8_t flags = data[4];
  fuzz.write("ini/appbar.ini", std::string(reinterpret_cast<const char*>(data + 7), size - 7));

  vesk::DesktopState& d = vesk::desk();
  d = vesk::DesktopState{};
  d.mousecode = fuzz.bridge;  // the same object the machine runs, so the pointer stays good
  d.winfile[1] = "w.win";
  d.winx1[1] = 10;
  d.winy2[1] = int16_t(data[5] | data[6] << 8);
  d.winy1[1] = int16_t(d.winy2[1] - 280);
  d.winx2[1] = 200;
  d.wincount = 1;
  d.activewin = 1;
  d.panelcolour = 8;
  vesk::pc().setscreen(12);
  try {
    vesk::drawappbar();
    d.mouseleft = (flags & 1) ? -1 : 0;
    d.mousex = x;
    d.mousey = y;
    d.dragmode = (flags >> 1) & 1;
    d.panelshown = (flags >> 2) & 1;
    static const char* const keys[] = {"", "\0?", "\0@", "\0A"};
    d.keypress = vesk::Bytes(keys[(flags >> 3) & 3], ((flags >> 3) & 3) ? 2 : 0);
    for (int pass = 0; pass < 3; ++pass) vesk::pollinput();
  } catch (const vesk::RuntimeError&) {
  } catch (const vesk::ExitGuiRequest&) {
  }
  if (d.appcount > 10) abort();
  vesk::pc().closealltext();
  if (vesk::pc().freefile() != 1) abort();
  return 0;
}
