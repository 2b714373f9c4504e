#pragma once
// Where the desktop's parts lie on its screen, and the values its routines compare: the title
// line, the rows a window may reach, the app bar and its strip, the busy box, the default font
// and the left button's state. Every routine and the checker take them from here.
#include <cstdint>

#include "machine/screen_modes.h"

namespace vesk::layout {

// The program's version, as the title line and --version say it: the project's version, which
// the build defines.
constexpr char kVersion[] = VESK_VERSION;

// The font of the desktop's own texts: the title line, frame titles, captions, the busy box.
constexpr char kDefaultFont[] = "mssans";

// The title line is drawn at the top left corner; a dragged window's top stays at row 14 or
// lower, clear of it.
constexpr int16_t kTitleX = 0, kTitleY = 0;
constexpr int16_t kHighestWindowTop = 14;

// The app bar fills the rows from kBarTop to the screen's bottom; collapsed, it leaves only the
// strip whose outline row is kStripTop. A window's bottom row stays above whichever is shown.
constexpr int16_t kBarTop = 453;
constexpr int16_t kStripTop = 473;
constexpr int16_t kLowestRowAboveBar = kBarTop - 1;      // 452
constexpr int16_t kLowestRowAboveStrip = kStripTop - 1;  // 472
// Start-up clears the desktop above the freshly drawn app bar down to this row; the two rows
// below it keep the first fill.
constexpr int16_t kClearedAboveBar = 450;

// The busy box of start-up and shutdown, and its text lines.
constexpr int16_t kBusyLeft = 170, kBusyTop = 165, kBusyRight = 480, kBusyBottom = 315;
constexpr int kBusyLineX = 172, kBusyFirstLineY = 185, kBusyLineSpacing = 10;

// The mouse driver's left button state as the desktop keeps it in mouseleft.
constexpr int16_t kLeftDown = -1, kLeftUp = 0;

}  // namespace vesk::layout
