// init2: the start-up routine that builds the desktop, at program entry and after every error
// the trap catches. It rewrites only what it owns; colours, panelshown, the button table and
// the grab offsets keep their values across a restart.
#include "appbar/appbar.h"
#include "core/program_entry.h"
#include "draw/busy_box.h"
#include "draw/drawtext.h"
#include "machine/screen_modes.h"
#include "machine/mouse_bridge_table.h"
#include "machine/vga_dac.h"
#include "state/desktop_state.h"
#include "state/screen_layout.h"
#include "windows/windows.h"

namespace vesk {
namespace {

constexpr int kPaletteEntries = 16;

// The sixteen desktop colours from defpal.vpl: 48 numbers, red, green and blue of entry 0 to 15.
void load_palette() {
  Machine& m = pc();
  m.opentext("defpal.vpl", kFilePalette);
  for (int k = 0; k < kPaletteEntries; ++k) {
    m.outport(kDacWriteIndex, k);  // written before every entry although the DAC moves on by itself
    for (int component = 0; component < 3; ++component) m.outport(kDacData, m.readnumitem(kFilePalette) & 0xFF);
  }
  m.closealltext();
}

// The start-up list: a window count, then the window files.
void load_start_list() {
  Machine& m = pc();
  DesktopState& d = desk();
  m.opentext("ini\\autoexec.ini", kFileStartList);
  const int16_t n = m.readnumitem(kFileStartList);
  // More than two windows, or fewer than none, do not fit the window table: say so on the
  // screen rather than drop windows without a word.
  if (n < 0 || n > kMostWindows) raise_error(err::kSubscriptOutOfRange);
  // A list shortened since the last start must not leave a window behind that is no longer
  // listed: it could still take the focus or a grab without being drawn.
  for (size_t w = size_t(n) + 1; w < kWindowSlots; ++w) {
    d.winfile[w].clear();
    d.wintitle[w].clear();
    d.winx1[w] = d.winy1[w] = d.winx2[w] = d.winy2[w] = 0;
  }
  for (int16_t w = 1; w <= n; ++w) {
    d.winfile[size_t(w)] = m.readstritem(kFileStartList);
    loadwindow(d.winfile[size_t(w)], w);
    drawwindow(w);
  }
  d.activewin = n;
  d.wincount = n;
  d.winredraw[2] = 1;
  d.winredraw[1] = 1;
  m.closetext(kFileStartList);
}

}  // namespace

void init2() {
  Machine& m = pc();
  DesktopState& d = desk();
  m.setscreen(kDesktopMode);
  load_palette();
  m.fillrect(0, 0, kDesktopRight, kDesktopBottom, d.bgcolour);
  drawbusybox("Starting up..");
  drawbusyline("Initialising Mouse..", 1);
  desk().mousecode = mouse_bridge_bytes();  // the same string object the machine runs
  if (m.mousereset() != -1) {
    m.setscreen(kTextMode);
    m.printline("Error in init2: Mouse not found");
    throw ProgramEnd{1, "the machine has no mouse driver"};  // a machine without a mouse cannot run the desktop: a failure, not success
  }
  m.mouseshow();
  drawbusyline("Starting appbar..", 2);
  drawappbar();
  m.fillrect(0, 0, kDesktopRight, layout::kClearedAboveBar, d.bgcolour);
  // The title line: "Vesk 0.6 - " and the date.
  drawtext(Bytes("Vesk ") + layout::kVersion + " - " + m.datetext(), layout::kTitleX, layout::kTitleY, 0,
           layout::kDefaultFont, 0);
  m.mouseshow();
  m.mouselimits(0, 0, kDesktopRight, kDesktopBottom);
  d.dragmode = 1;  // the first pass with the button up draws both windows with their contents
  d.grabbed = 0;   // a drag that an error cut short is over: the windows are loaded afresh
  load_start_list();
}

}  // namespace vesk
