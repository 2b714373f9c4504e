#pragma once
// The readable font source: text art, one block per glyph.
//   ; comment lines start with ";"
//   ink #            the character that paints a pixel (default #)
//   paper .          the character that leaves it (default .)
//   glyph 65 'A' advance 7
//   ..#....          one line per row, top row first, at most 16 pixels wide; the number of
//   .#.#...          rows is the glyph's height
// Every code from 32 to 126 needs a block, and so does 127, the glyph for every other code.
// The reader goes line by line, so a source of any size needs only the memory of its font.
#include <istream>
#include <ostream>
#include <string>

#include "tool_font.h"

namespace fonttool {
Font read_glyph_source(std::istream& text, const std::string& file_name);
// The header comments first, then ink and paper, then every glyph the font has.
void write_glyph_source(std::ostream& out, const Font& font);
}  // namespace fonttool
