#pragma once
// The font file format: a 2-byte signature (00h 01h), then 128 glyph records of 8 bytes
// (advance, height, datapos counted from 1), then the glyph rows: one 16-bit word a row, bit 15
// the leftmost pixel. All numbers little-endian.
#include <cstdint>

#include "machine/bytes.h"

namespace vesk {

constexpr int16_t kFontSignature = 256;  // the bytes 00h 01h read as one word
constexpr int kGlyphCount = 128;
constexpr int kGlyphRecordBytes = 8;
constexpr int kGlyphBitsPerRow = 16;
constexpr int kFirstPrintable = 32, kLastPrintable = 126;
constexpr int kGlyphDollar = '$' - kFirstPrintable;      // 4
constexpr int kGlyphLineHeight = 'A' - kFirstPrintable;  // 33: its height is the line height
constexpr int kGlyphOther = 127;                         // every code outside 32 to 126
constexpr uint8_t kLineBreak = 13;

// File position (counted from 1) of the record of glyph g.
constexpr int32_t record_position(int glyph) { return 3 + kGlyphRecordBytes * glyph; }

constexpr int glyph_for(uint8_t code) {
  return code >= kFirstPrintable && code <= kLastPrintable ? code - kFirstPrintable : kGlyphOther;
}

struct GlyphRecord {
  int16_t advance = 0;  // pen movement, and the length of the glyph's underline
  int16_t height = 0;   // rows of the glyph
  int32_t datapos = 0;  // position of the first row word, counted from 1
};

// The 8 bytes of a record, as read; short input counts as zeros.
inline GlyphRecord decode_record(const Bytes& b) {
  auto byte = [&](size_t i) -> uint32_t { return i < b.size() ? uint8_t(b[i]) : 0u; };
  GlyphRecord r;
  r.advance = int16_t(uint16_t(byte(0) | byte(1) << 8));
  r.height = int16_t(uint16_t(byte(2) | byte(3) << 8));
  r.datapos = int32_t(byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24);
  return r;
}

}  // namespace vesk
