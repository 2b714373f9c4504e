// Lines and box outlines: clipping to the visible area, the drawing direction, the pixel
// positions and the 16-bit style that a box carries on from side to side.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "machine/screen.h"

namespace vesk {
namespace {

constexpr int kLeft = 1, kRight = 2, kTop = 4, kBottom = 8;

// For eight bits of a line style (the highest for the leftmost pixel), the eight bytes in
// memory order that those bits draw, as one word.
constexpr std::array<uint64_t, 256> byte_masks() {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int i = 0; i < 8; ++i) {
      if (!(bits & (0x80 >> i))) continue;
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      masks[size_t(bits)] |= uint64_t(0xFF) << (8 * (7 - i));
#else
      masks[size_t(bits)] |= uint64_t(0xFF) << (8 * i);
#endif
    }
  }
  return masks;
}
constexpr std::array<uint64_t, 256> kByteMasks = byte_masks();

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

// A straight run of n + 1 pixels from p on, step apart, in the style from bit style_offset on;
// nonzero when a pixel got a new value.
uint8_t straight_run(uint8_t* p, ptrdiff_t step, int n, uint8_t colour, uint16_t style, int style_offset) {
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
      // Eight pixels at a time, the pattern's top eight bits picking which of them change: a
      // glyph row of the font renderer is one such line, and the desktop draws many.
      const uint64_t fill = uint64_t(colour) * 0x0101010101010101u;
      uint64_t differ8 = 0;
      for (; k + 8 <= n + 1; k += 8, p += 8) {
        const uint64_t mask = kByteMasks[pattern >> 8];
        uint64_t eight;
        std::memcpy(&eight, p, 8);
        differ8 |= (eight ^ fill) & mask;
        eight = (eight & ~mask) | (fill & mask);
        std::memcpy(p, &eight, 8);
        pattern = uint16_t((pattern << 8) | (pattern >> 8));
      }
      differ = uint8_t(differ | (differ8 != 0));
    }
    for (; k <= n; ++k, p += step) {
      if (pattern & 0x8000) {
        differ |= uint8_t(*p ^ colour);
        *p = colour;
      }
      pattern = uint16_t((pattern << 1) | (pattern >> 15));
    }
  }
  return differ;
}

}  // namespace

int Screen::styled_line(int ix1, int iy1, int ix2, int iy2, uint8_t colour, uint16_t style, int style_offset) {
  if (iy1 == iy2 && iy1 >= 0 && iy1 < height_ && ix1 >= 0 && ix2 >= 0 && ix1 < width_ && ix2 < width_) {
    // A row wholly on the screen, as a glyph row nearly always is: nothing to cut, and it is
    // drawn from its left end whichever end came first.
    const int x0 = std::min(ix1, ix2), n = std::abs(ix2 - ix1);
    changed_ |= straight_run(&pixels_[size_t(iy1) * size_t(width_) + size_t(x0)], 1, n, colour, style, style_offset);
    count_change();
    return n + 1;
  }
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
    const uint8_t differ = straight_run(p, step, n, colour, style, style_offset);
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

namespace {
constexpr int kGlyphRowPixels = 16;

// The sixteen pixels from p on that a glyph row word sets to colour (fill holds it in every
// byte); nonzero when one of them got a new value.
uint64_t paint_row16(uint8_t* p, uint64_t fill, uint16_t row) {
  uint64_t differ = 0;
  for (int half = 0; half < 2; ++half) {
    const uint64_t mask = kByteMasks[half == 0 ? row >> 8 : row & 0xFF];
    uint64_t eight;
    std::memcpy(&eight, p + 8 * half, 8);
    differ |= (eight ^ fill) & mask;
    eight = (eight & ~mask) | (fill & mask);
    std::memcpy(p + 8 * half, &eight, 8);
  }
  return differ;
}
}  // namespace

void Screen::glyph_row(int x, int y, int colour, uint16_t row) {
  require_graphics();
  const uint8_t c = line_colour(colour);
  if (y < 0 || y >= height_ || x < 0 || x > width_ - kGlyphRowPixels) {
    // Cut by an edge: the line rules do the cutting, as for any other line.
    const Coord x1 = x, x2 = x + kGlyphRowPixels - 1, y1 = y;
    styled_line(x1.value, y1.value, x2.value, y1.value, c, row, 0);
    return;
  }
  const uint64_t differ = paint_row16(&pixels_[size_t(y) * size_t(width_) + size_t(x)], uint64_t(c) * 0x0101010101010101u, row);
  changed_ = uint8_t(changed_ | (differ != 0));
  count_change();
}

void Screen::glyph_rows(int x, int y, int colour, const uint16_t* rows, int count) {
  if (count <= 0) return;
  require_graphics();
  if (y < 0 || y > height_ - count || x < 0 || x > width_ - kGlyphRowPixels) {
    for (int k = 0; k < count; ++k) glyph_row(x, y + k, colour, rows[k]);
    return;
  }
  const uint64_t fill = uint64_t(line_colour(colour)) * 0x0101010101010101u;
  uint8_t* p = &pixels_[size_t(y) * size_t(width_) + size_t(x)];
  uint64_t differ = 0;
  for (int k = 0; k < count; ++k, p += width_)
    if (rows[k] != 0) differ |= paint_row16(p, fill, rows[k]);  // blank rows, common at the top and bottom, touch nothing
  changed_ = uint8_t(changed_ | (differ != 0));
  count_change();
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
