#pragma once
// What the font tool's fuzz targets check of every font a reader accepts: written as a source
// and read back, and written as a .fnt file and read back, it is the same font. A mismatch
// aborts, so the fuzzer reports it.
#include <cstdlib>
#include <sstream>

#include "fonttool/fnt_file.h"
#include "fonttool/glyph_source.h"

namespace fonttool::fuzz {

inline bool same_glyphs(const Font& a, const Font& b) {
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const auto &ga = a.glyphs[size_t(code)], &gb = b.glyphs[size_t(code)];
    if (ga.has_value() != gb.has_value()) return false;
    if (ga && (ga->advance != gb->advance || ga->rows != gb->rows)) return false;
  }
  return true;
}

inline size_t total_rows(const Font& font) {
  size_t n = 0;
  for (const auto& g : font.glyphs) n += g ? g->rows.size() : 0;
  return n;
}

// Fonts of up to this many rows go round both ways; the readers alone see the larger ones
// (96 glyphs of 32767 rows make a 50 MB source, too slow for every run).
constexpr size_t kRoundTripRows = 4000;

inline void check_round_trip(const Font& font) {
  if (total_rows(font) > kRoundTripRows) return;
  std::stringstream source;
  write_glyph_source(source, font);
  const Font from_source = read_glyph_source(source, "round trip");
  if (!same_glyphs(font, from_source)) abort();
  std::istringstream fnt(write_fnt(from_source));
  if (!same_glyphs(font, read_fnt(fnt, "round trip"))) abort();
}

}  // namespace fonttool::fuzz
