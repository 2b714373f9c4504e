// Fuzz target: window files of any bytes, loaded and run as the main loop would for a few
// passes with the mouse held and let go over the window, its buttons and its title bar. Every
// failure must be a run-time error that the error trap can take; anything else (a crash, a
// hang, a sanitizer report) is a fault.
//
// Input: byte 0 says in which of the passes the left button is down (bit i for pass i), byte 1
// picks the pointer's spot for each pass (two bits a pass); the rest is the window file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/scratch_desk.h"
#include "machine/mouse_bridge_table.h"
#include "machine/machine.h"
#include "windows/windows.h"

namespace {

using namespace vesk;

constexpr size_t kLongestFile = 4096;  // keeps one input's passes short
constexpr int kPasses = 4;

// The directory lives as long as the fuzzer; each input gets a fresh machine and state on it.
const tools::ScratchDesk& desk_dir() {
  static const tools::ScratchDesk dir({"fonts"});
  return dir;
}

// The pointer's spots: the title bar, the client area (where buttons are usually put), the
// title square, and outside the window.
void place_pointer(DesktopState& d, int spot) {
  const int16_t xs[4] = {int16_t(d.winx1[1] + 20), int16_t(d.winx1[1] + 30), int16_t(d.winx2[1] - 5), 5};
  const int16_t ys[4] = {int16_t(d.winy1[1] + 8), int16_t(d.winy1[1] + 40), int16_t(d.winy1[1] + 8), 470};
  d.mousex = xs[spot];
  d.mousey = ys[spot];
}

// What the error trap does to the windows before it restarts the desktop.
void trap(Machine& m, DesktopState& d) {
  m.closealltext();
  d.winopen[1] = 0;
  d.winopen[2] = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size - 2 > kLongestFile) return 0;
  const uint8_t held = data[0], spots = data[1];
  desk_dir().write("w1.win", data + 2, size - 2);

  tools::ScratchDesk desk(tools::ScratchDeskSetup{.dir = desk_dir().dir});
  Machine& m = *desk.machine;
  DesktopState& d = desk.state;
  d.mousecode = mouse_bridge_bytes();
  d.bgcolour = 5;
  d.appcolour = 14;
  d.activetitlecolour = 1;
  d.panelshown = 1;
  m.setscreen(12);
  m.mousereset();
  d.winfile[1] = "w1.win";

  try {
    loadwindow(d.winfile[1], 1);
    drawwindow(1);
  } catch (const RuntimeError&) {
    trap(m, d);
    return 0;
  }
  d.wincount = 1;
  d.activewin = 1;
  d.dragmode = 1;  // as init2 leaves it: the first pass with the button up draws the window
  d.winredraw[1] = 1;
  for (int pass = 0; pass < kPasses; ++pass) {
    try {
      d.mouseleft = (held >> pass) & 1 ? -1 : 0;
      place_pointer(d, (spots >> (2 * pass)) & 3);
      for (int16_t b = 1; b <= kLastButton; ++b) d.btnpressed[size_t(b)] = buttonhit(b);
      dragwindows();
      runwindow(d.winfile[1], 1);
    } catch (const RuntimeError&) {
      trap(m, d);
    }
  }
  m.closealltext();
  return 0;
}
