// libFuzzer target for the font source reader: arbitrary bytes are read as a text-art source.
// A refusal is the reader's answer to bad input; a crash, a sanitizer report, an exception
// other than the tool's own or a font that does not come back the same from its source and its
// .fnt file is a fault.
#include <cstdint>
#include <sstream>
#include <string>

#include "fonttool_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    fonttool::fuzz::check_round_trip(fonttool::read_glyph_source(in, "fuzz.glyphs"));
  } catch (const fonttool::ToolError&) {
  }
  return 0;
}
