// drawappbar: the raised panel in the bar area and its icons, with the entries read anew from
// ini\appbar.ini on every call, so that the tables always hold what the file held last.
#include "appbar/appbar.h"
#include "appbar/appbar_geometry.h"
#include "draw/drawicon.h"
#include "state/desktop_state.h"

namespace vesk {

using namespace appbar;

void drawappbar() {
  Machine& m = pc();
  DesktopState& d = desk();
  // The whole bar area goes first: the collapsed strip and anything else there with it.
  m.fillrect(0, kBarTop, kDesktopRight, kBarBottom, d.bgcolour);
  m.fillrect(kFillLeft, kBarTop + 2, kFillRight, kDesktopBottom, d.panelcolour);
  m.drawline(kFillLeft, kBarTop + 1, kFillRight, kBarTop + 1, kLight, kSolid);
  m.drawline(kBevelLeft, kDesktopBottom, kBevelLeft, kBarTop + 1, kLight, kSolid);
  m.drawline(kBevelRight, kDesktopBottom, kBevelRight, kBarTop + 1, kDark, kSolid);
  m.drawrect(kPanelLeft, kBarTop, kPanelRight, kBarBottom, kOutline, kSolid);

  m.opentext("ini\\appbar.ini", kFileAppBar);
  const int16_t count = m.readnumitem(kFileAppBar);
  // The tables hold ten entries. A longer list is refused as a whole, before any entry is
  // taken, so that its author sees the mistake on the screen instead of icons that vanish;
  // appcount keeps its last value and never names a slot the tables lack.
  if (count > kMostAppBarEntries) raise_error(err::kSubscriptOutOfRange);
  d.appcount = count;
  for (int i = 1; i <= d.appcount; ++i) {
    d.appicon[size_t(i)] = m.readstritem(kFileAppBar);
    d.appcmd[size_t(i)] = m.readstritem(kFileAppBar);
    drawicon(d.appicon[size_t(i)], icon_x(i), kIconY);
  }
  m.closetext(kFileAppBar);
}

}  // namespace vesk
