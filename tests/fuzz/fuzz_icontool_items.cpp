// Fuzz target: icontool's readers of icon bitmaps and palette files, which read the file's
// items through the desktop's own item reader on a scratch machine. Each file is read into an
// icon or a palette or refused with a ToolError that names its line; anything else (a crash,
// another exception, a sanitizer report, an icon whose pixels do not match its size) is a fault.
//
// Input: byte 0 even reads an icon, odd a palette; the rest is the file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/tool_error.h"
#include "icontool/icon_picture.h"
#include "icontool/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    if (data[0] % 2 == 0) {
      const icontool::Icon icon = icontool::read_icon("in.ico", bytes);
      if (icon.width < 1 || icon.height < 1 || icon.width > icontool::kMaxWidth || icon.height > icontool::kMaxHeight)
        abort();
      if (icon.colours.size() != size_t(icon.width) * size_t(icon.height)) abort();
    } else {
      icontool::read_palette("in.vpl", bytes);
    }
  } catch (const tools::ToolError& e) {
    if (std::string(e.what()).rfind("in.", 0) != 0) abort();  // every refusal names the file
  }
  return 0;
}
