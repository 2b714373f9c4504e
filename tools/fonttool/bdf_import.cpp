// Reading the parts of BDF that a bitmap font needs: FONT_ASCENT, FONT_DESCENT, DEFAULT_CHAR,
// and per glyph ENCODING, DWIDTH, BBX and BITMAP.
#include "bdf_import.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace fonttool {
namespace {

struct BdfGlyph {
  int line = 0;  // of its STARTCHAR
  int advance = 0, width = 0, height = 0, xoff = 0, yoff = 0;
  std::vector<std::string> hex_rows;
};

int int_word(std::istringstream& in, const std::string& where, const char* what) {
  long v;
  if (!(in >> v) || v < -32768 || v > 32767) throw ToolError(where + "expected a number for " + what);
  return int(v);
}

uint32_t hex_row(const std::string& hex, const std::string& where) {
  uint32_t v = 0;
  if (hex.size() > 8) throw ToolError(where + "bitmap row \"" + hex + "\" is too long");
  for (char c : hex) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else throw ToolError(where + "bitmap row \"" + hex + "\" is not hexadecimal");
    v = v << 4 | uint32_t(d);
  }
  return v << (4 * (8 - hex.size()));  // leftmost pixel at bit 31
}

Glyph place(const BdfGlyph& b, int ascent, int descent, const std::string& file) {
  const std::string where = at(file, b.line);
  if (b.xoff < 0 || b.xoff + b.width > kMaxWidth)
    throw ToolError(where + "glyph is " + std::to_string(b.xoff + b.width) +
                    " pixels wide with its offset; glyphs are at most 16");
  if (int(b.hex_rows.size()) != b.height)
    throw ToolError(where + "BBX says " + std::to_string(b.height) + " rows, BITMAP has " +
                    std::to_string(b.hex_rows.size()));
  Glyph g;
  g.advance = int16_t(b.advance);
  g.rows.assign(size_t(ascent + descent), 0);
  const int top = ascent - (b.yoff + b.height);  // the cell row of the bitmap's first row
  for (int r = 0; r < b.height; ++r) {
    const int y = top + r;
    const uint32_t bits = hex_row(b.hex_rows[size_t(r)], where) & (b.width ? ~0u << (32 - b.width) : 0u);
    if (y < 0 || y >= ascent + descent) {
      if (bits) throw ToolError(where + "glyph reaches outside the font's ascent and descent");
      continue;
    }
    g.rows[size_t(y)] = uint16_t((bits >> 16) >> b.xoff);
  }
  return g;
}

}  // namespace

Font import_bdf(const std::string& text, const std::string& file) {
  std::istringstream in(text);
  std::string raw;
  int line = 0, ascent = -1, descent = -1, default_char = -1, end_line = 0;
  std::map<int, BdfGlyph> glyphs;
  BdfGlyph cur;
  int encoding = -1;
  bool in_char = false, in_bitmap = false, started = false;
  while (std::getline(in, raw)) {
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream w(raw);
    std::string key;
    w >> key;
    const std::string where = at(file, line);
    if (key.empty()) continue;
    if (!started) {
      if (key != "STARTFONT") throw ToolError(where + "not a BDF font (it does not start with STARTFONT)");
      started = true;
      continue;
    }
    if (in_bitmap) {
      if (key == "ENDCHAR") {
        in_bitmap = in_char = false;
        if (encoding >= kFirstCode && encoding < kLastCode) glyphs[encoding] = cur;
        if (encoding >= 0 && encoding != 32 && encoding < 1000000) glyphs[1000 + encoding] = cur;  // for DEFAULT_CHAR
      } else {
        cur.hex_rows.push_back(key);
      }
      continue;
    }
    if (key == "FONT_ASCENT") ascent = int_word(w, where, "FONT_ASCENT");
    else if (key == "FONT_DESCENT") descent = int_word(w, where, "FONT_DESCENT");
    else if (key == "DEFAULT_CHAR") default_char = int_word(w, where, "DEFAULT_CHAR");
    else if (key == "STARTCHAR") {
      cur = BdfGlyph{};
      cur.line = line;
      encoding = -1;
      in_char = true;
    } else if (in_char && key == "ENCODING") {
      long e;
      encoding = (w >> e) ? int(e) : -1;
    } else if (in_char && key == "DWIDTH") {
      cur.advance = int_word(w, where, "DWIDTH");
    } else if (in_char && key == "BBX") {
      cur.width = int_word(w, where, "BBX width");
      cur.height = int_word(w, where, "BBX height");
      cur.xoff = int_word(w, where, "BBX x offset");
      cur.yoff = int_word(w, where, "BBX y offset");
      if (cur.width < 0 || cur.height < 0) throw ToolError(where + "BBX width and height must not be negative");
    } else if (in_char && key == "BITMAP") {
      in_bitmap = true;
    } else if (key == "ENDFONT") {
      end_line = line;
      break;
    }
  }
  if (!started) throw ToolError(file + ": empty file, not a BDF font");
  if (in_char || !end_line) throw ToolError(at(file, line) + "the font ends before ENDCHAR or ENDFONT");
  if (ascent < 0 || descent < 0 || ascent + descent < 1)
    throw ToolError(file + ": the font has no usable FONT_ASCENT and FONT_DESCENT");
  Font font;
  font.comments.push_back("imported from " + file);
  for (int code = kFirstCode; code < kLastCode; ++code) {
    auto it = glyphs.find(code);
    if (it == glyphs.end())
      throw ToolError(at(file, end_line) + "the font has no glyph for code " + code_name(code));
    font.glyphs[size_t(code)] = place(it->second, ascent, descent, file);
  }
  auto other = glyphs.find(default_char >= 0 ? 1000 + default_char : -2);
  if (other != glyphs.end()) {
    font.glyphs[kLastCode] = place(other->second, ascent, descent, file);
  } else {
    // A hollow box as wide as an "M" with a pixel to spare, from the cap height to the baseline.
    Glyph box;
    const int w = std::min<int>(kMaxWidth, std::max<int>(3, font.glyphs['M']->advance - 1));
    box.advance = int16_t(w + 1);
    box.rows.assign(size_t(ascent + descent), 0);
    const uint16_t full = uint16_t(0xFFFF << (kMaxWidth - w)), sides = uint16_t(0x8000 | 0x8000 >> (w - 1));
    const int top = std::max(0, ascent - ascent * 3 / 4), bottom = ascent - 1;
    for (int y = top; y <= bottom; ++y) box.rows[size_t(y)] = (y == top || y == bottom) ? full : sides;
    font.glyphs[kLastCode] = box;
  }
  return font;
}

}  // namespace fonttool
