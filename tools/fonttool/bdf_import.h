#pragma once
// BDF import: the glyphs for the codes 32 to 126 of a BDF bitmap font, placed in cells of the
// font's ascent plus descent rows, at most 16 pixels wide. The glyph for every other code is the
// font's DEFAULT_CHAR when it has one, else a hollow box.
//
// Each glyph keeps its pixels where the font puts them relative to the pen, and its advance. A
// glyph whose ink starts left of the pen (a negative x offset, common in real fonts) or ends
// beyond the 16th column is moved, as a whole, just far enough to lie in columns 0 to 15; its
// advance stays. A glyph whose ink spans more than 16 columns, or reaches above the ascent or
// below the descent, cannot be placed: the import names every such glyph and refuses the font,
// or with `clip` cuts what does not fit (the columns right of the 16th from its leftmost ink,
// the rows outside the cell) and says what each glyph lost. A DEFAULT_CHAR that cannot be
// placed gives way to the hollow box.
#include <istream>
#include <string>
#include <vector>

#include "tool_font.h"

namespace fonttool {

// One glyph for each Unicode code point is the most a font can mean; the reader streams, so the
// limit bounds the time a run takes, not its memory.
constexpr long kMaxBdfGlyphs = 1114112;

struct MovedGlyph {
  int code;     // 32 to 127 (127: the font's DEFAULT_CHAR)
  int columns;  // how far it moved: positive to the right
};

struct CutGlyph {
  int code;          // 32 to 127
  std::string what;  // "5 columns beyond the 16th, 1 row below the descent"
};

struct BdfOptions {
  bool clip = false;  // cut the ink that does not fit instead of refusing the font
};

struct BdfImport {
  Font font;
  std::vector<MovedGlyph> moved;  // in code order
  std::vector<CutGlyph> cut;      // in code order
  std::string default_char_note;  // why the DEFAULT_CHAR gave way to the hollow box, or empty
  long glyphs_read = 0;           // every glyph of the file, used or not
};

// Reads the font as a stream: memory is that of the imported glyphs, whatever the file's size.
BdfImport import_bdf(std::istream& text, const std::string& file_name, const BdfOptions& options = {});

// "37 '%' lost 5 columns beyond the 16th; 106 'j' lost 1 row below the descent".
std::string describe_cuts(const std::vector<CutGlyph>& cut);

// "106 'j' right 1, 121 'y' left 2", the moved glyphs as a line says them.
std::string describe_moves(const std::vector<MovedGlyph>& moved);

}  // namespace fonttool
