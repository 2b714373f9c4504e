// Reading the parts of BDF that a bitmap font needs: FONT_ASCENT, FONT_DESCENT, DEFAULT_CHAR,
// CHARS, and per glyph ENCODING, DWIDTH, BBX and BITMAP. The font's properties come before its
// glyphs, so each glyph is placed in its cell as its rows are read and only the glyphs the
// desktop uses are kept.
#include "bdf_import.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "line_reader.h"

namespace fonttool {
namespace {

// The inked part of one bitmap row inside the cell: its first and last inked columns, counted
// from the pen (the BBX x offset included), and the row's hexadecimal digits, so that a glyph
// wider than 16 columns can still be cut to fit.
struct InkRow {
  int cell_row;
  int first, last;  // columns from the pen
  std::string hex;
};

struct BdfGlyph {
  int line = 0;  // of its STARTCHAR
  std::string name;
  long encoding = -1;
  bool kept = false;
  int advance = 0, width = 0, height = 0, xoff = 0, yoff = 0;
  int rows_read = 0;
  std::vector<InkRow> ink;  // the rows inside the cell
  int ink_top = INT_MAX, ink_bottom = INT_MIN;  // cell rows
  std::string row_problem;  // the first row too wide on its own, with its line
};

struct Kept {
  Glyph glyph;
  int columns_moved = 0;
};

// A glyph placed in its cell, or why it cannot be, or what was cut to make it fit.
struct Placement {
  Kept kept;
  std::vector<std::string> problems;  // each "FILE:LINE: glyph ... why"
  std::string cut;                    // "5 columns beyond the 16th, 1 row below the descent"
};

long long_word(std::istringstream& in, const std::string& where, const char* what, long lo, long hi) {
  long v;
  if (!(in >> v) || v < lo || v > hi)
    throw ToolError(where + "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi) + " for " +
                    what);
  return v;
}

// ENCODING and DEFAULT_CHAR may be any code a font uses, Unicode's included.
bool code_word(std::istringstream& in, long& code) { return bool(in >> code); }

int int_word(std::istringstream& in, const std::string& where, const char* what) {
  return int(long_word(in, where, what, -32768, 32767));
}

std::string glyph_label(const BdfGlyph& b) {
  std::string s = "glyph " + (b.encoding >= kFirstCode && b.encoding < kLastCode ? code_name(int(b.encoding))
                                                                                 : std::to_string(b.encoding));
  if (!b.name.empty()) s += " (STARTCHAR " + b.name + ")";
  return s;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool inked(const std::string& hex, long column) { return hex_digit(hex[size_t(column / 4)]) & (8 >> (column % 4)); }

// One BITMAP row of a kept glyph, kept when it has ink inside the cell.
void read_row(BdfGlyph& b, const std::string& hex, int ascent, int cell_rows, const std::string& where) {
  const int r = b.rows_read++;
  if (r >= b.height) return;  // counted; the count is refused at ENDCHAR
  for (char c : hex)
    if (hex_digit(c) < 0) throw ToolError(where + "bitmap row \"" + hex.substr(0, 40) + "\" is not hexadecimal");
  int first = -1, last = -1;
  for (long column = 0; column < b.width && column < long(hex.size()) * 4; ++column)
    if (inked(hex, column)) {
      if (first < 0) first = int(column);
      last = int(column);
    }
  if (first < 0) return;
  if (last - first + 1 > kMaxWidth && b.row_problem.empty())
    b.row_problem = where + glyph_label(b) + " has ink across " + std::to_string(last - first + 1) +
                    " columns in this row; glyphs are at most 16 pixels wide";
  const int cell_row = ascent - (b.yoff + b.height) + r;
  b.ink_top = std::min(b.ink_top, cell_row);
  b.ink_bottom = std::max(b.ink_bottom, cell_row);
  if (cell_row < 0 || cell_row >= cell_rows) return;  // outside the cell: a problem, or cut
  b.ink.push_back({cell_row, b.xoff + first, b.xoff + last, hex});
}

std::string rows(int n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); }
std::string columns(int n) { return std::to_string(n) + (n == 1 ? " column" : " columns"); }

// The glyph in its cell, moved as a whole just far enough to lie in columns 0 to 15. One that
// cannot lie there gets its problems; with `clip` its ink outside the cell and beyond the 16th
// column from its leftmost is cut instead.
Placement place(const BdfGlyph& b, int cell_rows, int descent, const std::string& file, bool clip) {
  const std::string where = at(file, b.line);
  if (b.rows_read != b.height)
    throw ToolError(where + glyph_label(b) + ": BBX says " + std::to_string(b.height) + " rows, BITMAP has " +
                    std::to_string(b.rows_read));
  Placement p;
  std::vector<std::string> cuts;
  // The cell is the font's FONT_ASCENT and FONT_DESCENT; glyphs reaching out of it name the
  // value that would make room.
  const int ascent = cell_rows - descent;
  if (b.ink_top < 0) {
    p.problems.push_back(where + glyph_label(b) + " has ink " + rows(-b.ink_top) +
                         " above the font's ascent; FONT_ASCENT " + std::to_string(ascent - b.ink_top) +
                         " would make room for it");
    cuts.push_back(rows(-b.ink_top) + " above the ascent");
  }
  if (b.ink_bottom >= cell_rows) {
    p.problems.push_back(where + glyph_label(b) + " has ink " + rows(b.ink_bottom - cell_rows + 1) +
                         " below the font's descent; FONT_DESCENT " +
                         std::to_string(descent + b.ink_bottom - cell_rows + 1) + " would make room for it");
    cuts.push_back(rows(b.ink_bottom - cell_rows + 1) + " below the descent");
  }
  int left = INT_MAX, right = INT_MIN;
  for (const InkRow& row : b.ink) left = std::min(left, row.first), right = std::max(right, row.last);
  Kept& k = p.kept;
  if (!b.ink.empty()) {
    const int wide = right - left + 1;
    if (wide > kMaxWidth) {
      p.problems.push_back(!b.row_problem.empty()
                               ? b.row_problem
                               : where + glyph_label(b) + " is " + std::to_string(wide) +
                                     " pixels wide from its leftmost to its rightmost pixel (columns " +
                                     std::to_string(left) + " to " + std::to_string(right) +
                                     " from the pen); glyphs are at most 16 pixels wide");
      cuts.push_back(columns(wide - kMaxWidth) + " beyond the 16th");
      k.columns_moved = -left;  // its leftmost ink at column 0, the rest cut on the right
    } else if (left < 0) {
      k.columns_moved = -left;
    } else if (right >= kMaxWidth) {
      k.columns_moved = kMaxWidth - 1 - right;
    }
  }
  if (!p.problems.empty() && !clip) return p;
  p.problems.clear();
  for (size_t i = 0; i < cuts.size(); ++i) p.cut += (i ? ", " : "") + cuts[i];
  k.glyph.advance = int16_t(b.advance);
  k.glyph.rows.assign(size_t(cell_rows), 0);
  for (const InkRow& row : b.ink)
    for (int column = row.first; column <= row.last; ++column) {
      const int to = column + k.columns_moved;
      if (to >= 0 && to < kMaxWidth && inked(row.hex, column - b.xoff))
        k.glyph.rows[size_t(row.cell_row)] |= uint16_t(0x8000u >> to);
    }
  return p;
}

// A hollow box as wide as an "M" with a pixel to spare, from the cap height to the baseline.
Glyph hollow_box(const Glyph& m, int ascent, int cell_rows) {
  Glyph box;
  const int w = std::min<int>(kMaxWidth, std::max<int>(3, m.advance - 1));
  box.advance = int16_t(w + 1);
  box.rows.assign(size_t(cell_rows), 0);
  const uint16_t full = uint16_t(0xFFFF << (kMaxWidth - w)), sides = uint16_t(0x8000 | 0x8000 >> (w - 1));
  const int top = std::max(0, ascent - ascent * 3 / 4), bottom = ascent - 1;
  for (int y = top; y <= bottom && y < cell_rows; ++y) box.rows[size_t(y)] = (y == top || y == bottom) ? full : sides;
  return box;
}

}  // namespace

std::string describe_cuts(const std::vector<CutGlyph>& cut) {
  std::string s;
  for (const CutGlyph& c : cut) s += (s.empty() ? "" : "; ") + code_name(c.code) + " lost " + c.what;
  return s;
}

std::string describe_moves(const std::vector<MovedGlyph>& moved) {
  std::string s;
  for (const MovedGlyph& m : moved) {
    if (!s.empty()) s += ", ";
    s += code_name(m.code) + (m.columns > 0 ? " right " : " left ") + std::to_string(std::abs(m.columns));
  }
  return s;
}

BdfImport import_bdf(std::istream& text, const std::string& file, const BdfOptions& options) {
  LineReader in(text, file);
  std::string raw;
  int ascent = -1, descent = -1, cell_rows = 0;
  long default_char = -1;
  bool started = false, in_char = false, in_bitmap = false, ended = false, glyphs_begun = false;
  BdfImport result;
  BdfGlyph cur;
  std::array<std::optional<Placement>, kLastCode + 1> kept;  // 127: the DEFAULT_CHAR
  std::string default_label;
  auto begin_glyphs = [&](const std::string& where) {
    if (ascent < 0 || descent < 0 || ascent + descent < 1)
      throw ToolError(where + "the font has no usable FONT_ASCENT and FONT_DESCENT before its glyphs");
    if (ascent + descent > kMaxRows)
      throw ToolError(where + "FONT_ASCENT " + std::to_string(ascent) + " and FONT_DESCENT " + std::to_string(descent) +
                      " make glyphs of " + std::to_string(ascent + descent) + " rows; glyphs have at most " +
                      std::to_string(kMaxRows) + " rows");
    cell_rows = ascent + descent;
    glyphs_begun = true;
  };
  while (in.next(raw)) {
    // The keyword without a string stream: most lines are bitmap rows, read by the million.
    const size_t key_start = raw.find_first_not_of(" \t\r\v\f");
    if (key_start == std::string::npos) continue;
    const size_t key_end = std::min(raw.size(), raw.find_first_of(" \t\r\v\f", key_start));
    const std::string key = raw.substr(key_start, key_end - key_start);
    if (in_bitmap && key != "ENDCHAR") {
      if (cur.kept) read_row(cur, key, ascent, cell_rows, at(file, in.line_number()));
      continue;
    }
    // Only the lines that hold numbers get a stream, and only messages name the line.
    auto where = [&] { return at(file, in.line_number()); };
    std::istringstream w;
    if (key == "FONT_ASCENT" || key == "FONT_DESCENT" || key == "DEFAULT_CHAR" || key == "CHARS" ||
        key == "STARTCHAR" || key == "ENCODING" || key == "DWIDTH" || key == "BBX")
      w.str(raw.substr(key_end));
    if (!started) {
      if (key != "STARTFONT") throw ToolError(where() + "not a BDF font (it does not start with STARTFONT)");
      started = true;
      continue;
    }
    if (key == "FONT_ASCENT" || key == "FONT_DESCENT" || key == "DEFAULT_CHAR") {
      if (glyphs_begun) throw ToolError(where() + key + " belongs among the properties, before the first glyph");
      if (key == "FONT_ASCENT") ascent = int_word(w, where(), "FONT_ASCENT");
      else if (key == "FONT_DESCENT") descent = int_word(w, where(), "FONT_DESCENT");
      else if (!code_word(w, default_char)) throw ToolError(where() + "expected a number for DEFAULT_CHAR");
    } else if (key == "CHARS" && !glyphs_begun) {
      long declared;
      if ((w >> declared) && declared > kMaxBdfGlyphs)
        throw ToolError(where() + "the font declares " + std::to_string(declared) + " glyphs; fonttool reads at most " +
                        std::to_string(kMaxBdfGlyphs) + ", one for each Unicode code point");
    } else if (key == "STARTCHAR") {
      if (in_char) throw ToolError(where() + "STARTCHAR before the ENDCHAR of the glyph at line " + std::to_string(cur.line));
      if (!glyphs_begun) begin_glyphs(where());
      if (++result.glyphs_read > kMaxBdfGlyphs)
        throw ToolError(where() + "the font has more than " + std::to_string(kMaxBdfGlyphs) +
                        " glyphs; fonttool reads at most that many, one for each Unicode code point");
      cur = BdfGlyph{};
      cur.line = in.line_number();
      std::getline(w >> std::ws, cur.name);
      if (cur.name.size() > 64) cur.name = cur.name.substr(0, 64) + "...";
      in_char = true;
    } else if (in_char && key == "ENCODING") {
      if (!code_word(w, cur.encoding)) cur.encoding = -1;  // unencoded, like ENCODING -1
      cur.kept = (cur.encoding >= kFirstCode && cur.encoding < kLastCode) ||
                 (default_char >= 0 && cur.encoding == default_char);
    } else if (in_char && key == "DWIDTH") {
      cur.advance = int_word(w, where(), "DWIDTH");
    } else if (in_char && key == "BBX") {
      cur.width = int_word(w, where(), "BBX width");
      cur.height = int_word(w, where(), "BBX height");
      cur.xoff = int_word(w, where(), "BBX x offset");
      cur.yoff = int_word(w, where(), "BBX y offset");
      if (cur.width < 0 || cur.height < 0) throw ToolError(where() + "BBX width and height must not be negative");
    } else if (in_char && key == "BITMAP") {
      in_bitmap = true;
    } else if (in_char && key == "ENDCHAR") {
      in_bitmap = in_char = false;
      if (cur.kept) {
        if (cur.encoding >= kFirstCode && cur.encoding < kLastCode)
          kept[size_t(cur.encoding)] = place(cur, cell_rows, descent, file, options.clip);
        // A cut DEFAULT_CHAR would stand for every other code with a piece missing: it is
        // never cut, and gives way to the hollow box when it does not fit.
        if (cur.encoding == default_char) {
          kept[kLastCode] = place(cur, cell_rows, descent, file, false);
          default_label = glyph_label(cur);
        }
      }
    } else if (key == "ENDFONT") {
      if (in_char) throw ToolError(where() + "ENDFONT before the ENDCHAR of the glyph at line " + std::to_string(cur.line));
      if (!glyphs_begun) begin_glyphs(where());
      ended = true;
      break;
    }
  }
  if (!started) throw ToolError(file + ": empty file, not a BDF font");
  if (!ended) throw ToolError(at(file, in.line_number()) + "the font ends before ENDCHAR or ENDFONT");
  Font& font = result.font;
  font.comments.push_back("imported from " + file);
  // Every glyph that cannot be placed is named at once, so that one run shows all there is to mend.
  std::vector<std::string> unplaced;
  for (int code = kFirstCode; code < kLastCode; ++code) {
    if (!kept[size_t(code)]) unplaced.push_back(at(file, in.line_number()) + "the font has no glyph for code " + code_name(code));
    else for (const std::string& problem : kept[size_t(code)]->problems) unplaced.push_back(problem);
  }
  if (!unplaced.empty()) {
    std::string message = file + ": " + std::to_string(unplaced.size()) +
                          (unplaced.size() == 1 ? " glyph cannot be placed" : " glyphs cannot be placed") +
                          (options.clip ? ":" : " (--clip cuts the ink that does not fit):");
    for (const std::string& u : unplaced) message += "\n  " + u;
    throw ToolError(message);
  }
  // The DEFAULT_CHAR is only the glyph for the codes outside 32 to 126: one that does not fit
  // gives way to the hollow box rather than stopping the import.
  if (kept[kLastCode] && !kept[kLastCode]->problems.empty()) {
    std::string why = kept[kLastCode]->problems.front();
    why = why.substr(why.find(default_label) + default_label.size());
    result.default_char_note = "the font's DEFAULT_CHAR, " + default_label + "," + why +
                               "; the glyph for every other code is a hollow box instead";
    kept[kLastCode].reset();
  }
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (!kept[size_t(code)]) continue;  // only 127 may be missing here
    const Placement& p = *kept[size_t(code)];
    font.glyphs[size_t(code)] = p.kept.glyph;
    if (p.kept.columns_moved) result.moved.push_back({code, p.kept.columns_moved});
    if (!p.cut.empty()) result.cut.push_back({code, p.cut});
  }
  if (!font.glyphs[kLastCode]) font.glyphs[kLastCode] = hollow_box(*font.glyphs['M'], ascent, cell_rows);
  if (!result.moved.empty())
    font.comments.push_back("moved to lie in 16 columns, by pixels: " + describe_moves(result.moved));
  if (!result.cut.empty()) font.comments.push_back("cut to fit: " + describe_cuts(result.cut));
  if (!result.default_char_note.empty()) font.comments.push_back(result.default_char_note);
  return result;
}

}  // namespace fonttool
