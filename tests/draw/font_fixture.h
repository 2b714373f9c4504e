#pragma once
// Small font files built as bytes in the tests: every record starts as advance 0, height 0,
// datapos 1 (valid: it points at the signature); glyphs given rows get them behind the records.
#include <cstdint>
#include <string>
#include <vector>

namespace vesk::test {

class FontBytes {
 public:
  FontBytes() : records_(128) {}

  // A glyph with its rows, top row first; its height is the number of rows.
  FontBytes& glyph(int g, int16_t advance, std::vector<uint16_t> rows) {
    Rec& r = records_[size_t(g)];
    r = Rec{advance, int16_t(rows.size()), 0, std::move(rows), true};
    return *this;
  }
  // A glyph whose record says exactly this (datapos 0 included), whatever lies at datapos.
  FontBytes& record(int g, int16_t advance, int16_t height, int32_t datapos) {
    records_[size_t(g)] = Rec{advance, height, datapos, {}, false};
    return *this;
  }
  FontBytes& signature(uint8_t first, uint8_t second) {
    sig_ = {char(first), char(second)};
    return *this;
  }

  std::string bytes() const {
    std::string out = sig_, rows;
    const int32_t first_row_position = 2 + 8 * 128 + 1;  // counted from 1
    for (const Rec& r : records_) {
      const int32_t datapos = r.has_rows ? first_row_position + int32_t(rows.size()) : r.datapos;
      put16(out, uint16_t(r.advance));
      put16(out, uint16_t(r.height));
      put16(out, uint16_t(uint32_t(datapos) & 0xFFFF));
      put16(out, uint16_t(uint32_t(datapos) >> 16));
      for (uint16_t w : r.rows) put16(rows, w);
    }
    return out + rows;
  }

 private:
  struct Rec {
    int16_t advance = 0, height = 0;
    int32_t datapos = 1;
    std::vector<uint16_t> rows{};
    bool has_rows = false;
  };
  static void put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
  }
  std::vector<Rec> records_;
  std::string sig_ = std::string("\x00\x01", 2);
};

}  // namespace vesk::test
