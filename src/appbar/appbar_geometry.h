#pragma once
// Where the app bar lies: the bar area along the bottom, the raised panel in the middle of it,
// the icon cells, and the low strip that the panel collapses into. The screen's last row is
// 479; the bottom sides at row 480 are cut away by the screen, so the panel has no dark bottom.
#include <cstdint>

#include "draw/raised_look.h"
#include "machine/screen_modes.h"
#include "state/screen_layout.h"

namespace vesk::appbar {

using layout::kBarTop;                           // first row of the bar area
constexpr int16_t kBarBottom = kDesktopHeight;   // one row below the screen
constexpr int16_t kPanelLeft = 158, kPanelRight = 482;  // the panel's outline columns
using layout::kStripTop;                         // the collapsed strip's outline row

// Icon i has its top left corner (the point just above and left of its first pixel) here.
constexpr int16_t icon_x(int i) { return int16_t(18 * i + 144); }
constexpr int16_t kIconY = 457;
// An icon answers a click strictly inside the 16 by 16 square from its corner: columns
// icon_x + 1 to icon_x + 15, rows 458 to 472.
constexpr int16_t kIconSpan = 16;

// The panel's bevel columns and its fill, inside the outline columns.
constexpr int16_t kBevelLeft = kPanelLeft + 1, kBevelRight = kPanelRight - 1;
constexpr int16_t kFillLeft = kPanelLeft + 2, kFillRight = kPanelRight - 2;

using namespace raised;

}  // namespace vesk::appbar
