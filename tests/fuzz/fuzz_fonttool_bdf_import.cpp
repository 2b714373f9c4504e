// libFuzzer target for the BDF import: arbitrary bytes are read as a BDF font. A refusal is the
// importer's answer; a crash, a sanitizer report, another exception, a glyph outside 16
// columns or its cell, a moved glyph that is not listed, or a font that does not come back the
// same through its source and .fnt file is a fault.
#include <cstdint>
#include <sstream>
#include <string>

#include "fonttool/bdf_import.h"
#include "fonttool_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const fonttool::BdfImport bdf = fonttool::import_bdf(in, "fuzz.bdf");
    const size_t cell = bdf.font.glyphs['A']->rows.size();
    for (int code = fonttool::kFirstCode; code <= fonttool::kLastCode; ++code) {
      const auto& g = bdf.font.glyphs[size_t(code)];
      if (!g || g->rows.size() != cell) abort();
    }
    for (size_t i = 1; i < bdf.moved.size(); ++i)
      if (bdf.moved[i - 1].code >= bdf.moved[i].code) abort();
    for (const auto& m : bdf.moved)
      if (m.columns == 0 || m.columns < -32767 || m.columns > 32767) abort();
    fonttool::fuzz::check_round_trip(bdf.font);
  } catch (const fonttool::ToolError&) {
  }
  return 0;
}
