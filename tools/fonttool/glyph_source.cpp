// Reading and writing the text-art font source, with errors that name the line.
#include "glyph_source.h"

#include <sstream>

#include "line_reader.h"

namespace fonttool {
namespace {

// The same blanks that split words, so that a line of only a vertical tab or a form feed is as
// empty as a line of spaces.
constexpr const char* kBlanks = " \t\r\v\f";

// Ink and paper are read as words and so cannot be blanks, which means that trimming a row cuts
// off no pixels.
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(kBlanks);
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(kBlanks);
  return s.substr(a, b - a + 1);
}

// A character as a message shows it: itself when printable, else its byte in hexadecimal.
std::string shown(char c) {
  static const char* digits = "0123456789ABCDEF";
  const unsigned char u = static_cast<unsigned char>(c);
  if (u > 32 && u < 127) return std::string("'") + c + "'";
  if (u == 32) return "a space";
  return std::string("the byte ") + digits[u >> 4] + digits[u & 15] + "h";
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word has to be used up: "12x" stops after 2 of its 3 characters and is refused. When
// stol throws, for no digits or for overflow, the count is set to 0, which cannot match because
// the words passed in are not empty.
long number(const std::string& w, long lo, long hi, const std::string& where, const char* what) {
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(w, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != w.size() || v < lo || v > hi)
    throw ToolError(where + what + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                    ", not \"" + w + "\"");
  return v;
}

// A semicolon is refused because a row that starts with it would be taken for a comment.
char art_character(const std::vector<std::string>& w, const std::string& where) {
  if (w.size() != 2 || w[1].size() != 1 || w[1][0] == ';')
    throw ToolError(where + "write \"" + w[0] + "\" and one character other than \";\", e.g. \"ink #\"");
  return w[1][0];
}

}  // namespace

// One pass over the lines, in which "current" is the glyph that rows are added to, or -1 before
// the first block. Whether all codes are present can be told only after the last line, so that
// check follows the loop.
Font read_glyph_source(std::istream& text, const std::string& file) {
  Font font;
  // The line where each code's block starts. Lines count from 1, so 0 means that the code has not
  // been drawn yet.
  std::array<int, kLastCode + 1> defined_at{};
  LineReader in(text, file);
  std::string raw;
  int current = -1, last_line = 0;
  bool seen_glyph = false;
  while (in.next(raw)) {
    const int line = in.line_number();
    const std::string s = trim(raw);
    if (s.empty()) continue;
    last_line = line;
    const std::string where = at(file, line);
    if (s[0] == ';') continue;
    // The line is not empty after trimming, so there is at least one word and w[0] exists.
    const std::vector<std::string> w = words(s);
    if (w[0] == "ink" || w[0] == "paper") {
      // Rows are turned into bits as they are read, so both characters must be settled before the
      // first row.
      if (seen_glyph) throw ToolError(where + "\"" + w[0] + "\" belongs before the first glyph");
      (w[0] == "ink" ? font.ink : font.paper) = art_character(w, where);
      if (font.ink == font.paper) throw ToolError(where + "ink and paper must be different characters");
      continue;
    }
    if (w[0] == "glyph") {
      // glyph CODE [label] advance N
      const size_t a = w.size() >= 4 && w[2] != "advance" ? 3 : 2;
      // The count is tested before w[a] is looked at, since a short line such as "glyph 65" has no
      // such word.
      if (w.size() != a + 2 || w[a] != "advance")
        throw ToolError(where + "a glyph block starts with \"glyph CODE advance N\", e.g. \"glyph 65 'A' advance 7\"");
      current = int(number(w[1], kFirstCode, kLastCode, where, "the code"));
      if (defined_at[size_t(current)])
        throw ToolError(where + "glyph " + code_name(current) + " is already drawn at line " +
                        std::to_string(defined_at[size_t(current)]));
      defined_at[size_t(current)] = line;
      font.glyphs[size_t(current)] = Glyph{int16_t(number(w[a + 1], -32768, 32767, where, "the advance")), {}};
      seen_glyph = true;
      continue;
    }
    if (current < 0) throw ToolError(where + "expected \"ink\", \"paper\" or \"glyph\", not \"" + w[0] + "\"");
    if (s.size() > size_t(kMaxWidth))
      throw ToolError(where + "row is " + std::to_string(s.size()) + " pixels wide; glyphs are at most 16");
    // The leftmost pixel is the highest bit, so "..#...." becomes 2000h. The width check above
    // keeps every pixel within the 16 bits.
    uint16_t row = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == font.ink)
        row = uint16_t(row | (0x8000u >> i));
      else if (s[i] != font.paper)
        throw ToolError(where + shown(s[i]) + " is neither ink (" + shown(font.ink) + ") nor paper (" +
                        shown(font.paper) + ")");
    }
    auto& rows = font.glyphs[size_t(current)]->rows;
    // Tested before the row is added, so a glyph may have exactly kMaxRows rows and the error
    // names the first row too many.
    if (rows.size() == size_t(kMaxRows))
      throw ToolError(where + "a glyph has at most " + std::to_string(kMaxRows) + " rows");
    rows.push_back(row);
  }
  if (!seen_glyph)
    throw ToolError(file + ": the source draws no glyph; every code from 32 to 127 needs a block, "
                           "e.g. \"glyph 65 'A' advance 7\" and its rows");
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (defined_at[size_t(code)]) continue;
    int next = last_line;  // where the block would belong: before the next higher code
    for (int c = code + 1; c <= kLastCode; ++c)
      if (defined_at[size_t(c)]) {
        next = defined_at[size_t(c)];
        break;
      }
    throw ToolError(at(file, next) + "glyph " + code_name(code) +
                    " is missing; every code from 32 to 127 needs a block");
  }
  return font;
}

void write_glyph_source(std::ostream& out, const Font& font) {
  for (const auto& c : font.comments) out << (c.empty() ? ";" : "; " + c) << "\n";
  out << "ink " << font.ink << "\npaper " << font.paper << "\n";
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const auto& g = font.glyphs[size_t(code)];
    if (!g) continue;
    out << "\nglyph " << code;
    // Code 32 gets no label because a quoted space would be split into two words when the source
    // is read back, and the block's first line would then be refused.
    if (code > 32 && code < 127) out << " '" << char(code) << "'";
    out << " advance " << g->advance << "\n";
    // As wide as the advance or the ink, whichever is wider, so that spacing shows in the art.
    int width = std::max<int>(1, g->advance);
    // The columns are searched from the right, so the first ink found gives the row's width: 2000h
    // has it at column 2 and needs 3 columns. The starting width of at least 1 matters for a blank
    // row of a glyph with advance 0, which would otherwise be written as an empty line that the
    // reader skips, making the glyph less high.
    for (uint16_t r : g->rows)
      for (int i = kMaxWidth - 1; i >= 0; --i)
        if (r & (0x8000u >> i)) {
          width = std::max(width, i + 1);
          break;
        }
    // The advance may be as large as 32767, but the reader refuses rows of more than 16
    // characters. No ink is lost, since a row word has just 16 bits.
    width = std::min(width, kMaxWidth);
    for (uint16_t r : g->rows) {
      std::string row(size_t(width), font.paper);
      for (int i = 0; i < width; ++i)
        if (r & (0x8000u >> i)) row[size_t(i)] = font.ink;
      out << row << "\n";
    }
  }
}

}  // namespace fonttool
