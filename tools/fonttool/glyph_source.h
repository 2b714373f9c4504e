#pragma once
// The readable font source: text art, one block per glyph.
//   ; comment lines start with ";" (those before the first glyph are the header, kept)
//   ink #            the character that paints a pixel (default #)
//   paper .          the character that leaves it (default .)
//   glyph 65 'A' advance 7
//   ..#....          one line per row, top row first, at most 16 pixels wide; the number of
//   .#.#...          rows is the glyph's height
// Every code from 32 to 126 needs a block, and so does 127, the glyph for every other code.
#include <string>

#include "tool_font.h"

namespace fonttool {
Font read_glyph_source(const std::string& text, const std::string& file_name);
std::string write_glyph_source(const Font& font);
}  // namespace fonttool
