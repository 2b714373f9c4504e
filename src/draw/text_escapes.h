#pragma once
// The walk through a text that both passes of drawtext share: line breaks, glyphs and the
// escapes "$b", "$u", "$i" (toggle bold, underline, italic), "$c" with its run of digits
// (colour), "$$" (a dollar glyph); "$" before anything else, or at the very end, is swallowed.
#include <cstddef>
#include <cstdint>

#include "draw/font_format.h"
#include "machine/bytes.h"

namespace vesk {

constexpr int16_t kStyleBold = 1, kStyleUnderline = 2, kStyleItalic = 4;

// Calls, in text order: step.on_line_break(), step.on_glyph(g), step.on_toggle(style bit) and
// step.on_colour(digits), digits being the (possibly empty) run after "$c".
template <class Step>
void walk_text(const Bytes& text, Step& step) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t c = uint8_t(text[i++]);
    if (c == kLineBreak) {
      step.on_line_break();
      continue;
    }
    if (c != '$') {
      step.on_glyph(glyph_for(c));
      continue;
    }
    if (i == n) break;  // a final "$" has nothing to escape
    uint8_t e = uint8_t(text[i++]);
    if (e >= 'A' && e <= 'Z') e = uint8_t(e - 'A' + 'a');
    switch (e) {
      case 'b': step.on_toggle(kStyleBold); break;
      case 'u': step.on_toggle(kStyleUnderline); break;
      case 'i': step.on_toggle(kStyleItalic); break;
      case 'c': {
        const size_t start = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        step.on_colour(text.substr(start, i - start));
        break;
      }
      case '$': step.on_glyph(kGlyphDollar); break;
      default: break;  // an unknown escape: both characters are gone, the pen stays
    }
  }
}

}  // namespace vesk
