// libFuzzer target for the .fnt reader (the tool's decompile): arbitrary bytes are read as a
// font file. A refusal is the reader's answer; a crash, a sanitizer report, another exception
// or a font that does not come back the same through its source is a fault.
#include <cstdint>
#include <sstream>
#include <string>

#include "fonttool_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    fonttool::fuzz::check_round_trip(fonttool::read_fnt(in, "fuzz.fnt"));
  } catch (const fonttool::ToolError&) {
  }
  return 0;
}
