// libFuzzer target for the BDF import: arbitrary bytes are read as a BDF font, as they are and
// with --clip. A refusal is the importer's answer; a crash, a sanitizer report, another
// exception, a glyph outside 16 columns or its cell, a moved or cut glyph that is not listed in
// order, a font that does not come back the same through its source and .fnt file, or a clipped
// import that differs from a plain one that succeeded is a fault.
#include <cstdint>
#include <sstream>
#include <string>

#include "fonttool/bdf_import.h"
#include "fonttool_round_trip.h"

namespace {

// The import's font, checked; false when the importer refused it.
bool import_checked(const std::string& bytes, bool clip, fonttool::Font& font) {
  std::istringstream in(bytes);
  try {
    const fonttool::BdfImport bdf = fonttool::import_bdf(in, "fuzz.bdf", {.clip = clip});
    const size_t cell = bdf.font.glyphs['A']->rows.size();
    for (int code = fonttool::kFirstCode; code <= fonttool::kLastCode; ++code) {
      const auto& g = bdf.font.glyphs[size_t(code)];
      if (!g || g->rows.size() != cell) abort();
    }
    for (size_t i = 1; i < bdf.moved.size(); ++i)
      if (bdf.moved[i - 1].code >= bdf.moved[i].code) abort();
    for (const auto& m : bdf.moved)
      if (m.columns == 0 || m.columns < -32767 || m.columns > 32767) abort();
    for (size_t i = 1; i < bdf.cut.size(); ++i)
      if (bdf.cut[i - 1].code >= bdf.cut[i].code) abort();
    if (!clip && !bdf.cut.empty()) abort();
    fonttool::fuzz::check_round_trip(bdf.font);
    font = bdf.font;
    return true;
  } catch (const fonttool::ToolError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fonttool::Font plain, clipped;
  const bool plain_ok = import_checked(bytes, false, plain);
  const bool clipped_ok = import_checked(bytes, true, clipped);
  if (plain_ok && !clipped_ok) abort();  // clipping only ever lets more fonts in
  if (plain_ok) {
    for (int code = fonttool::kFirstCode; code <= fonttool::kLastCode; ++code)
      if (plain.glyphs[size_t(code)]->advance != clipped.glyphs[size_t(code)]->advance ||
          plain.glyphs[size_t(code)]->rows != clipped.glyphs[size_t(code)]->rows)
        abort();
  }
  return 0;
}
