// Fuzz target: icontool's reading of PNG pictures into icons, through libpng from memory. Each
// file becomes an icon of at most 640x480 whose colour numbers are 0 to 16, or is refused with
// a ToolError; anything else, or memory beyond what a screen-sized picture needs, is a fault.
//
// Input: the PNG file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/tool_error.h"
#include "icontool/icon_png.h"
#include "icontool/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  static const icontool::Palette palette = icontool::default_palette();
  try {
    const icontool::Icon icon =
        icontool::icon_from_png("in.png", std::string(reinterpret_cast<const char*>(data), size), palette);
    if (icon.width < 1 || icon.height < 1 || icon.width > icontool::kMaxWidth || icon.height > icontool::kMaxHeight)
      abort();
    if (icon.colours.size() != size_t(icon.width) * size_t(icon.height)) abort();
    for (int16_t k : icon.colours)
      if (k < 0 || k > icontool::kSeeThrough) abort();
  } catch (const tools::ToolError&) {
  }
  return 0;
}
