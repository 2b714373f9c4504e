// Fuzz target: picturetool's check of GIF files of any bytes: the desktop's own decoder on a
// headless machine and giflib's reading compared. Every file gets a verdict (with a reason
// when it will not be shown) or a ToolError; anything else is a fault.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "picturetool/boot_gif_check.h"
#include "common/tool_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  try {
    const picturetool::BootGifVerdict v = picturetool::check_boot_gif_bytes(std::string(reinterpret_cast<const char*>(data), size));
    if (!v.shown && v.problems.empty()) abort();  // a refusal always says why
    if (v.shown && !v.problems.empty()) abort();
  } catch (const tools::ToolError&) {
  }
  return 0;
}
