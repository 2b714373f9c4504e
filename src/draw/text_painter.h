#pragma once
// The measuring and drawing passes of drawtext over a glyph source: the font file for the
// desktop, or bytes already in memory (the benchmark compares the two). A source offers
//   GlyphRecord record(int glyph);   // the 8-byte record of the glyph
//   void seek(int32_t datapos);      // to the glyph's first row word; error 63 below 1
//   void read_rows(int16_t height, std::vector<uint16_t>& rows);  // zeros past the end
#include <cstdint>
#include <vector>

#include "draw/font_format.h"
#include "draw/text_escapes.h"
#include "machine/bytes.h"
#include "machine/runtime_error.h"
#include "machine/screen_modes.h"

namespace vesk {

// x = -1 centres the text block and x = -2 right-aligns it against this width: the routine is
// not told the width of anything, and the screen's is the only one that always makes sense.
constexpr int32_t kAlignWidth = kDesktopWidth;
constexpr int16_t kAlignCentre = -1, kAlignRight = -2;

// Pen arithmetic is signed 32-bit; leaving that range is an overflow, as it would be on the PC.
inline int32_t pen_add(int32_t a, int32_t b) {
  int32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) raise_error(err::kOverflow);
  return sum;
}

// The colour that the digits after "$c" give: 0 without digits, an overflow beyond 32767.
int16_t escape_colour(const Bytes& digits);

// One glyph row word painted on the screen: bit 15 at column x, bit 0 at x + 15.
void paint_glyph_row(int64_t x, int64_t y, int colour, uint16_t row);
// The rows of an upright glyph from (x, y) down, each painted as paint_glyph_row paints it, and
// once more one pixel to the right when bold. False, with nothing painted, unless the screen
// shows graphics and the whole glyph lies on it: then one call paints it all.
bool paint_upright_glyph(int64_t x, int64_t y, int colour, const std::vector<uint16_t>& rows, bool bold);
// A solid underline from (x1, y) to (x2, y), both ends included.
void paint_underline(int64_t x1, int64_t x2, int64_t y, int colour);

// The width of the widest line: the sum of the advances of the glyphs each line draws.
template <class Source>
int32_t measure_text(Source& font, const Bytes& text) {
  struct Measure {
    Source& font;
    int32_t widest = 0, line = 0;
    void on_line_break() {
      if (line > widest) widest = line;
      line = 0;
    }
    void on_glyph(int g) { line = pen_add(line, font.record(g).advance); }
    void on_toggle(int16_t) {}
    void on_colour(const Bytes&) {}
  } m{font};
  walk_text(text, m);
  m.on_line_break();
  return m.widest;
}

// The line start for x: x itself, or the start that centres (-1) or right-aligns (-2) the
// widest line. widest is never negative, so neither sum can overflow.
template <class Source>
int32_t line_start_for(Source& font, const Bytes& text, int16_t x) {
  if (x != kAlignCentre && x != kAlignRight) return x;
  const int32_t widest = measure_text(font, text);
  return x == kAlignCentre ? kAlignWidth / 2 - widest / 2 : kAlignWidth - widest;
}

// Draws the text with its first line at y and every line starting at line_start, in colour,
// with the style flags; escapes change the caller's colour and style as they go (the caller
// gives the style back its entry value).
template <class Source>
void paint_text(Source& font, const Bytes& text, int32_t line_start, int16_t y, int16_t& colour, int16_t& style) {
  struct Draw {
    Source& font;
    int16_t& colour;
    int16_t& style;
    int32_t line_start, pen_x, pen_y;
    std::vector<uint16_t>& rows;

    // Every glyph, space and line break checks its record before it uses it.
    GlyphRecord checked_record(int g) {
      const GlyphRecord r = font.record(g);
      font.seek(r.datapos);
      if (r.height < 0) raise_error(err::kSubscriptOutOfRange);
      return r;
    }
    void on_line_break() {
      const GlyphRecord r = checked_record(kGlyphLineHeight);
      pen_x = line_start;
      pen_y = pen_add(pen_y, r.height);
    }
    void on_glyph(int g) {
      const GlyphRecord r = checked_record(g);
      if (g != 0) {  // a space paints no rows
        font.read_rows(r.height, rows);
        const bool upright_done = !(style & kStyleItalic) && paint_upright_glyph(pen_x, pen_y, colour, rows, style & kStyleBold);
        for (int32_t d = 0; !upright_done && d < r.height; ++d) {
          // Italic leans the glyph: row d moves left by d/3, rounded to the nearest pixel.
          const int64_t shear = (style & kStyleItalic) ? -((d + 1) / 3) : 0;
          const int64_t left = int64_t(pen_x) + shear, row_y = int64_t(pen_y) + d;
          paint_glyph_row(left, row_y, colour, rows[size_t(d)]);
          if (style & kStyleBold) paint_glyph_row(left + 1, row_y, colour, rows[size_t(d)]);
        }
      }
      if (style & kStyleUnderline)
        paint_underline(pen_x, int64_t(pen_x) + r.advance, int64_t(pen_y) + r.height - 2, colour);
      pen_x = pen_add(pen_x, r.advance);
    }
    void on_toggle(int16_t bit) { style = int16_t(style ^ bit); }
    void on_colour(const Bytes& digits) { colour = escape_colour(digits); }
  };
  // Kept from call to call (painting calls nothing that paints): every glyph's rows go here.
  static thread_local std::vector<uint16_t> rows;
  Draw d{font, colour, style, line_start, line_start, y, rows};
  walk_text(text, d);
}

}  // namespace vesk
