// Writing and reading .fnt files. Glyph numbers: code c from 32 to 126 is glyph c - 32, and the
// glyph for every other code is glyph 127; records 95 to 126 are never read by the desktop.
#include "fnt_file.h"

#include <algorithm>

#include "draw/font_format.h"

namespace fonttool {
namespace {

// Code 65 ('A') is glyph 33. Code 127 must be tested first, because the subtraction would give it
// 95, one of the records that is never read.
int glyph_of_code(int code) { return code == kLastCode ? vesk::kGlyphOther : code - kFirstCode; }

// Only the low 16 bits are kept, low byte first, so a negative advance goes out in two's
// complement: -1 becomes FFh FFh.
void put16(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}

// Goes from the highest byte down, so the bytes 34h 12h give 1234h. A byte beyond the end of the
// string counts as zero instead of being an error.
uint32_t get(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (at + size_t(i) < b.size() ? uint8_t(b[at + size_t(i)]) : 0u);
  return v;
}

// The file read where its records point, never whole: a record may point anywhere in 2 GB.
// Like the desktop, it reads zeros beyond the end.
class FileBytes {
 public:
  // The size comes from seeking to the end, which a pipe cannot do. The stream and the file name
  // are held by reference, so both must outlive this object.
  FileBytes(std::istream& in, const std::string& file) : in_(in), file_(file) {
    in_.seekg(0, std::ios::end);
    const std::streamoff end = in_.tellg();
    if (!in_ || end < 0) throw ToolError(file_ + ": cannot read it (a font file is read where its records point, so it must be a file on a disk, not a pipe)");
    size_ = uint64_t(end);
  }
  uint64_t size() const { return size_; }
  std::string read(uint64_t at, size_t count) {
    std::string bytes(count, '\0');
    if (at >= size_) return bytes;
    // The stream is asked only for bytes the file has, because a read that meets the end of the
    // file would set the fail state and look like an error. The rest of the result stays zero.
    const size_t have = size_t(std::min<uint64_t>(count, size_ - at));
    try {
      in_.seekg(std::streamoff(at));
      in_.read(bytes.data(), std::streamsize(have));
    } catch (const std::ios_base::failure&) {
      in_.setstate(std::ios::badbit);
    }
    if (!in_) throw ToolError(file_ + ": cannot read it");
    return bytes;
  }

 private:
  std::istream& in_;
  const std::string& file_;
  uint64_t size_ = 0;
};

}  // namespace

std::string write_fnt(const Font& font) {
  std::string records, rows;
  // With 128 records of 8 bytes this is 2 + 1024 + 1 = 1027, the position of the first row byte.
  const uint32_t first_row = 2 + vesk::kGlyphRecordBytes * vesk::kGlyphCount + 1;  // counted from 1
  for (int g = 0; g < vesk::kGlyphCount; ++g) {
    int code = g == vesk::kGlyphOther ? kLastCode : g + kFirstCode;
    const bool used = g <= vesk::kLastPrintable - vesk::kFirstPrintable || g == vesk::kGlyphOther;
    const Glyph empty;
    // The test of "used" has to come first: record 95 would work out as code 127 and the later
    // ones as codes beyond it. A record without a glyph still gets a datapos of at least 1027,
    // which read_fnt accepts.
    const Glyph& glyph = used && font.glyphs[size_t(code)] ? *font.glyphs[size_t(code)] : empty;
    const uint32_t datapos = first_row + uint32_t(rows.size());
    put16(records, uint16_t(glyph.advance));
    put16(records, uint32_t(glyph.rows.size()));
    put16(records, datapos & 0xFFFF);
    put16(records, datapos >> 16);
    for (uint16_t r : glyph.rows) put16(rows, r);
  }
  // The explicit length 2 is needed: without it the string would end at the leading zero byte and
  // the signature would be lost.
  return std::string("\x00\x01", 2) + records + rows;
}

Font read_fnt(std::istream& in, const std::string& file) {
  FileBytes bytes(in, file);
  const std::string b = bytes.read(0, size_t(2 + vesk::kGlyphRecordBytes * vesk::kGlyphCount));
  if (bytes.size() < 2 || get(b, 0, 2) != uint32_t(vesk::kFontSignature))
    throw ToolError(file + ": not a font file (it does not start with the bytes 00h 01h)");
  Font font;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    // Record positions count from 1, while the string is indexed from 0.
    const size_t rec = size_t(vesk::record_position(glyph_of_code(code)) - 1);
    Glyph g;
    g.advance = int16_t(get(b, rec, 2));
    const int16_t height = int16_t(get(b, rec + 2, 2));
    const int32_t datapos = int32_t(get(b, rec + 4, 4));
    // Read as a signed number, so 80000000h and above come out negative and are refused here
    // together with 0. The subtraction of 1 below relies on this.
    if (datapos < 1) throw ToolError(file + ": glyph " + code_name(code) + " has datapos " + std::to_string(datapos) + "; the desktop stops with error 63 there");
    if (height < 0) throw ToolError(file + ": glyph " + code_name(code) + " has height " + std::to_string(height) + "; the desktop stops with error 9 there");
    // The height is known to be 0 to 32767 here, so one glyph asks for at most 65534 bytes. Rows
    // that lie beyond the end of the file come back blank.
    const std::string rows = bytes.read(uint64_t(datapos - 1), 2 * size_t(height));
    g.rows.resize(size_t(height));
    for (size_t d = 0; d < g.rows.size(); ++d)
      g.rows[d] = uint16_t(uint8_t(rows[2 * d]) | uint8_t(rows[2 * d + 1]) << 8);
    font.glyphs[size_t(code)] = std::move(g);
  }
  return font;
}

}  // namespace fonttool
