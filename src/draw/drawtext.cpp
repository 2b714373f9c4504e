// drawtext: opens the font file under the lowest free number, checks it, and draws the text
// glyph by glyph straight from the file, closing it again before it returns.
#include "draw/drawtext.h"

#include <algorithm>
#include <vector>

#include "draw/font_format.h"
#include "draw/text_painter.h"
#include "machine/screen_modes.h"
#include "state/desktop_state.h"

namespace vesk {
namespace {

// The glyphs as the font file holds them, read anew for every glyph (the machine reads the
// file a block at a time, so this costs the host one read for the whole text).
class FontFile {
 public:
  explicit FontFile(int number) : number_(number) {}
  GlyphRecord record(int glyph) {
    uint8_t b[kGlyphRecordBytes];
    pc().readbytes_at(number_, record_position(glyph), kGlyphRecordBytes, b);
    return decode_record(b);
  }
  // The rows are read where the seek left off, in one machine call with the jump to them.
  void seek(int32_t datapos) {
    if (datapos < 1) raise_error(err::kBadRecordNumber);
    row_position_ = datapos;
  }
  void read_rows(int16_t height, std::vector<uint16_t>& rows) {
    rows.resize(size_t(height));
    for (size_t done = 0; done < rows.size();) {
      const size_t words = std::min(rows.size() - done, kRowChunkWords);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      // The file's words are little-endian, as the host's are: they go straight into place.
      read_chunk(done == 0, words, reinterpret_cast<uint8_t*>(rows.data() + done));
#else
      uint8_t b[kRowChunkWords * 2];
      read_chunk(done == 0, words, b);
      for (size_t i = 0; i < words; ++i) rows[done + i] = uint16_t(b[2 * i] | b[2 * i + 1] << 8);
#endif
      done += words;
    }
  }

 private:
  static constexpr size_t kRowChunkWords = 256;
  int number_;
  int32_t row_position_ = 1;
  // The first chunk of rows is read at the seek's position, the rest straight behind it.
  void read_chunk(bool first, size_t words, uint8_t* out) {
    if (first) pc().readbytes_at(number_, row_position_, int32_t(words * 2), out);
    else pc().readbytes_to(number_, int32_t(words * 2), out);
  }
};

// Opens, checks and draws; line_start_of decides where the lines start.
template <class LineStart>
void draw_from_font_file(const Bytes& text, int16_t y, int16_t& colour, const Bytes& font, int16_t& style,
                         LineStart line_start_of) {
  const int16_t entry_style = style;
  // Kept from call to call (nothing here calls back into drawing): drawtext runs for every
  // text of every pass, and its name would otherwise be made anew each time.
  static thread_local Bytes name;
  font_file_name(font, name);
  const int number = pc().freefile();
  pc().openbinary(name, number);
  if (pc().filelength(number) == 0) {
    // The open made a missing font file as an empty one; neither should stay behind.
    pc().closefile(number);
    pc().deletefile(name);
    return;
  }
  if (pc().readword(number) != kFontSignature) {
    pc().closefile(number);
    return;
  }
  FontFile file(number);
  paint_text(file, text, line_start_of(file), y, colour, style);
  pc().closefile(number);
  style = entry_style;
}

bool on_screen_span(int64_t x1, int64_t x2, int64_t y) {
  const Screen& s = pc().screen();
  return y >= 0 && y < s.height() && x2 >= 0 && x1 < s.width();
}

}  // namespace

// "mssans" is fonts\mssans.fnt; a name with a "." anywhere keeps it and gets only the folder.
void font_file_name(const Bytes& font, Bytes& name) {
  name.assign("fonts\\").append(font);
  if (font.find('.') == Bytes::npos) name += ".fnt";
}

Bytes font_file_name(const Bytes& font) {
  Bytes name;
  font_file_name(font, name);
  return name;
}

int16_t escape_colour(const Bytes& digits) {
  int32_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > INT16_MAX) raise_error(err::kOverflow);
  }
  return int16_t(value);
}

// Rows and underlines wholly off the screen are left out before they reach drawline: they
// would paint nothing, and far from the screen their coordinates would wrap round to 16 bits
// and land on it. In text mode drawline is still called, to refuse the drawing.
void paint_glyph_row(int64_t x, int64_t y, int colour, uint16_t row) {
  if (pc().screen().mode() == kTextMode) {
    pc().drawline(x, y, x + kGlyphBitsPerRow - 1, y, colour, row);
    return;
  }
  if (row == 0 || !on_screen_span(x, x + kGlyphBitsPerRow - 1, y)) return;
  pc().glyph_row(int(x), int(y), colour, row);  // on the screen's span, so x and y fit an int
}

bool paint_upright_glyph(int64_t x, int64_t y, int colour, const std::vector<uint16_t>& rows, bool bold) {
  const Screen& s = pc().screen();
  const int64_t right = x + kGlyphBitsPerRow - 1 + (bold ? 1 : 0);
  const int64_t bottom = y + int64_t(rows.size()) - 1;
  if (s.mode() == kTextMode || x < 0 || right >= s.width() || y < 0 || bottom >= s.height()) return false;
  // Every row sets its pixels to the one colour, so painting the bold copy after the whole
  // glyph rather than row by row gives the same pixels.
  pc().glyph_rows(int(x), int(y), colour, rows.data(), int(rows.size()));
  if (bold) pc().glyph_rows(int(x) + 1, int(y), colour, rows.data(), int(rows.size()));
  return true;
}

void paint_underline(int64_t x1, int64_t x2, int64_t y, int colour) {
  if (pc().screen().mode() != kTextMode) {
    if (!on_screen_span(std::min(x1, x2), std::max(x1, x2), y)) return;
    // A solid line looks the same cut to the screen, and then its ends fit in 16 bits.
    const int64_t right = pc().screen().width();
    x1 = std::clamp<int64_t>(x1, -1, right);
    x2 = std::clamp<int64_t>(x2, -1, right);
  }
  pc().drawline(x1, y, x2, y, colour, -1);
}

void drawtext(Bytes& text, int16_t& x, int16_t& y, int16_t& colour, Bytes& font, int16_t& style) {
  const int16_t x_at_entry = x;
  draw_from_font_file(text, y, colour, font, style,
                      [&](FontFile& file) { return line_start_for(file, text, x_at_entry); });
}

void drawtext(const Bytes& text, int x, int y, int colour, const Bytes& font, int style) {
  Bytes t = text, f = font;
  int16_t xs = int16_t(x), ys = int16_t(y), c = int16_t(colour), s = int16_t(style);
  drawtext(t, xs, ys, c, f, s);
}

void drawtext_at(const Bytes& text, int x, int y, int colour, const Bytes& font, int style) {
  int16_t c = int16_t(colour), s = int16_t(style);
  const int32_t line_start = int16_t(x);
  draw_from_font_file(text, int16_t(y), c, font, s, [&](FontFile&) { return line_start; });
}

}  // namespace vesk
