// Fuzz target: picturetool's PNG reading and fitting, over PNG files of any bytes. The file is
// read row by row into the screen's sums, for one of the three fits: it is made into a picture
// or refused with a ToolError; anything else (a crash, an abort, another exception, a
// sanitizer report, memory beyond the limit) is a fault.
//
// Input: byte 0 picks the fit; the rest is the PNG file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "picturetool/fit_screen.h"
#include "picturetool/png_reader.h"
#include "common/tool_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 65536) return 0;
  const picturetool::Fit fits[] = {picturetool::Fit::kKeepShape, picturetool::Fit::kStretch, picturetool::Fit::kFill};
  const picturetool::Fit fit = fits[data[0] % 3];
  const std::string png(reinterpret_cast<const char*>(data + 1), size - 1);
  std::optional<picturetool::ScreenFitter> fitter;
  int height = 0, rows = 0;
  try {
    picturetool::read_png_bytes(
        "in.png", png,
        [&](int w, int h) {
          if (w < 1 || h < 1 || fitter) abort();
          height = h;
          fitter.emplace(w, h, fit);
        },
        [&](int y, const picturetool::Rgb* row) {
          if (!fitter || y != rows++) abort();  // every row once, from the top
          fitter->add_row(y, row);
        });
    if (rows != height) abort();
    const picturetool::RgbImage out = fitter->result();
    if (out.width != picturetool::kBootWidth || out.height != picturetool::kBootHeight) abort();
  } catch (const tools::ToolError&) {
  }
  return 0;
}
