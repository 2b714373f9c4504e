// Lines and box outlines: clipping to the visible area, the drawing direction, the pixel
// positions and the 16-bit style that a box carries on from side to side.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "machine/screen.h"

namespace vesk {
namespace {

constexpr int kLeft = 1, kRight = 2, kTop = 4, kBottom = 8;

// For four bits of a line style (the highest for the leftmost pixel), the four bytes in memory
// order that those bits draw, as one word.
constexpr std::array<uint32_t, 16> nibble_masks() {
  std::array<uint32_t, 16> masks{};
  for (int bits = 0; bits < 16; ++bits) {
    for (int i = 0; i < 4; ++i) {
      if (!(bits & (8 >> i))) continue;
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      masks[size_t(bits)] |= 0xFFu << (8 * (3 - i));
#else
      masks[size_t(bits)] |= 0xFFu << (8 * i);
#endif
    }
  }
  return masks;
}
constexpr std::array<uint32_t, 16> kNibbleMasks = nibble_masks();

int outcode(long long x, long long y, int xmax, int ymax) {
  int c = 0;
  if (x < 0) c |= kLeft; else if (x > xmax) c |= kRight;
  if (y < 0) c |= kTop; else if (y > ymax) c |= kBottom;
  return c;
}

// Cuts the segment to 0..xmax, 0..ymax. False when nothing of it is visible.
bool clip(long long& x1, long long& y1, long long& x2, long long& y2, int xmax, int ymax, bool& second_cut) {
  second_cut = false;
  for (;;) {
    const int c1 = outcode(x1, y1, xmax, ymax), c2 = outcode(x2, y2, xmax, ymax);
    if (!(c1 | c2)) return true;
    if (c1 & c2) return false;
    const bool first = c1 != 0;
    const int c = first ? c1 : c2;
    long long x = 0, y = 0;
    if (c & kTop) { x = x1 + (x2 - x1) * (0 - y1) / (y2 - y1); y = 0; }
    else if (c & kBottom) { x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1); y = ymax; }
    else if (c & kRight) { y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1); x = xmax; }
    else { y = y1 + (y2 - y1) * (0 - x1) / (x2 - x1); x = 0; }
    if (first) { x1 = x; y1 = y; }
    else { x2 = x; y2 = y; second_cut = true; }
  }
}

}  // namespace

int Screen::styled_line(int ix1, int iy1, int ix2, int iy2, uint8_t colour, uint16_t style, int style_offset) {
  long long x1 = ix1, y1 = iy1, x2 = ix2, y2 = iy2;
  bool second_cut = false;
  if (!clip(x1, y1, x2, y2, width_ - 1, height_ - 1, second_cut)) return 0;
  // From the smaller x; with equal x from the first point, unless the second one was cut.
  bool from_first = x1 < x2 || (x1 == x2 && !second_cut);
  const int x0 = int(from_first ? x1 : x2), y0 = int(from_first ? y1 : y2);
  const int xe = int(from_first ? x2 : x1), ye = int(from_first ? y2 : y1);
  const int dx = std::abs(xe - x0), dy = std::abs(ye - y0);
  const int sx = xe >= x0 ? 1 : -1, sy = ye >= y0 ? 1 : -1;
  const int n = dx > dy ? dx : dy;
  if (dy == 0 || dx == 0) {
    // Straight runs, the common case: no slope arithmetic, the pattern rotated once.
    uint8_t* p = &pixels_[size_t(y0) * size_t(width_) + size_t(x0)];
    const ptrdiff_t step = dy == 0 ? 1 : (sy > 0 ? width_ : -width_);
    uint8_t differ = 0;
    if (style == 0xFFFF) {
      for (int k = 0; k <= n; ++k, p += step) {
        differ |= uint8_t(*p ^ colour);
        *p = colour;
      }
    } else {
      const int shift = style_offset & 15;
      uint16_t pattern = uint16_t((style << shift) | (style >> ((16 - shift) & 15)));
      int k = 0;
      if (step == 1) {
        // Four pixels at a time, the pattern's top four bits picking which of them change: a
        // glyph row of the font renderer is one such line, and the desktop draws many.
        const uint32_t fill = uint32_t(colour) * 0x01010101u;
        uint32_t differ4 = 0;
        for (; k + 4 <= n + 1; k += 4, p += 4) {
          const uint32_t mask = kNibbleMasks[pattern >> 12];
          uint32_t four;
          std::memcpy(&four, p, 4);
          differ4 |= (four ^ fill) & mask;
          four = (four & ~mask) | (fill & mask);
          std::memcpy(p, &four, 4);
          pattern = uint16_t((pattern << 4) | (pattern >> 12));
        }
        differ = uint8_t(differ | (differ4 != 0));
      }
      for (; k <= n; ++k, p += step) {
        if (pattern & 0x8000) {
          differ |= uint8_t(*p ^ colour);
          *p = colour;
        }
        pattern = uint16_t((pattern << 1) | (pattern >> 15));
      }
    }
    changed_ |= differ;
    count_change();
    return n + 1;
  }
  for (int k = 0; k <= n; ++k) {
    const int bit = 15 - ((style_offset + k) & 15);
    if (!((style >> bit) & 1)) continue;
    if (dx > dy) {
      plot(x0 + k, y0 + sy * int((4LL * k * dy + 3LL * dx) / (4LL * dx)), colour);
    } else if (dy > 0) {
      plot(x0 + sx * int((4LL * k * dx + 3LL * dy) / (4LL * dy)), y0 + sy * k, colour);
    } else {
      plot(x0, y0, colour);
    }
  }
  count_change();
  return n + 1;
}

void Screen::drawline(Coord x1, Coord y1, Coord x2, Coord y2, int colour, int style) {
  require_graphics();
  styled_line(x1.value, y1.value, x2.value, y2.value, line_colour(colour), uint16_t(style & 0xFFFF), 0);
}

void Screen::drawrect(Coord x1, Coord y1, Coord x2, Coord y2, int colour, int style) {
  require_graphics();
  const uint8_t c = line_colour(colour);
  const uint16_t s = uint16_t(style & 0xFFFF);
  int used = styled_line(x1.value, y2.value, x2.value, y2.value, c, s, 0);           // bottom
  used += styled_line(x1.value, y1.value, x2.value, y1.value, c, s, used);           // top
  used += styled_line(x2.value, y1.value, x2.value, y2.value, c, s, used);           // right
  styled_line(x1.value, y1.value, x1.value, y2.value, c, s, used);                   // left
}

}  // namespace vesk
