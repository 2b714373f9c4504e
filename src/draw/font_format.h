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

// The 8 bytes of a record.
inline GlyphRecord decode_record(const uint8_t (&b)[kGlyphRecordBytes]) {
  GlyphRecord r;
  r.advance = int16_t(uint16_t(b[0] | b[1] << 8));
  r.height = int16_t(uint16_t(b[2] | b[3] << 8));
  r.datapos = int32_t(uint32_t(b[4]) | uint32_t(b[5]) << 8 | uint32_t(b[6]) << 16 | uint32_t(b[7]) << 24);
  return r;
}

// The 8 bytes of a record, as read; short input counts as zeros.
inline GlyphRecord decode_record(const Bytes& b) {
  uint8_t full[kGlyphRecordBytes] = {};
  for (size_t i = 0; i < b.size() && i < sizeof full; ++i) full[i] = uint8_t(b[i]);
  return decode_record(full);
}

}  // namespace vesk
