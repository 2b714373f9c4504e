#pragma once
// Where the parts of a frame lie, counted from its corners: drawframe paints by these numbers
// and the dragging and the window scripts hit and place by them, so that what a user sees as
// the title bar is exactly what grabs, and a script's (0, 0) is the client area's corner.
//
//   x1                                  x2
//   +------------------------------------+  y1       outline
//   |.title bar....................|sq.|  |  y1 + 1 .. y1 + 16, its dark bottom line y1 + 17
//   +------------------------------------+  y1 + 18  separator
//   | client area (bevel, then the fill   |  y1 + 19 bevel, fill from y1 + 20, x1 + 2
//   +------------------------------------+  y2
#include <cstdint>

namespace vesk::frame {

constexpr int32_t kTitleBarBottom = 17;  // the title bar's dark bottom line, below y1
constexpr int32_t kSeparator = 18;       // the black line between the title bar and the client area
constexpr int32_t kClientBevel = 19;     // the client area's light top line
constexpr int32_t kTitleSquare = 18;     // the square's dark left side, left of x2; its light one is at 17
constexpr int32_t kInset = 2;            // the title bar's and the client area's fill, inside the outline and the bevel

// Where a window's contents start: x1 + 2, y1 + 20.
constexpr int32_t kClientLeft = kInset, kClientTop = kClientBevel + 1;

// The part of a frame at (x1, y1)-(x2, ...) that grabs the window: strictly inside the outline,
// above the bar's bottom line, left of the title square. Compared in full integers, so a frame
// near the end of the 16-bit range is simply not hit.
constexpr bool in_title_band(int32_t x1, int32_t y1, int32_t x2, int32_t x, int32_t y) {
  return x1 < x && x < x2 - kTitleSquare && y1 < y && y < y1 + kTitleBarBottom;
}

}  // namespace vesk::frame
