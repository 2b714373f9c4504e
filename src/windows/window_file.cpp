// Window files and frames: loadwindow reads the header of a window file (its rectangle and
// title) into the window table; drawwindow frames a window, its client area left blank for
// the script to paint.
#include "state/desktop_state.h"
#include "draw/drawframe.h"
#include "state/desk_numbers.h"
#include "windows/windows.h"

namespace vesk {

void loadwindow(const Bytes& file, int16_t w) {
  Machine& m = pc();
  DesktopState& d = desk();
  const size_t s = window_slot(w);
  // The window's own file number, the same one its script is read under.
  m.opentext(file, w);
  const int16_t x1 = m.readnumitem(w);
  const int16_t y1 = m.readnumitem(w);
  const int16_t x2 = m.readnumitem(w);
  const int16_t y2 = m.readnumitem(w);
  Bytes title = m.readstritem(w);
  // Stored only once the whole header has been read: a short file leaves the slot as it was.
  d.winx1[s] = x1;
  d.winy1[s] = y1;
  d.winx2[s] = x2;
  d.winy2[s] = y2;
  d.wintitle[s] = std::move(title);
  m.closetext(w);
}

void drawwindow(int16_t w) {
  const DesktopState& d = desk();
  const size_t s = window_slot(w);
  const int16_t active = w == d.activewin ? kActiveLook : 0;
  if (d.winx1[s] == 0 && d.winx2[s] == 0) return;  // an empty slot
  drawframe(d.winx1[s], d.winy1[s], d.winx2[s], d.winy2[s], d.wintitle[s], active);
}

}  // namespace vesk
