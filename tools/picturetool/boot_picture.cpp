// The picture is fitted as its rows arrive, so that only the screen's sums are held.
#include "boot_picture.h"

#include <optional>

#include "boot_gif_writer.h"

namespace picturetool {

BootPicture make_boot_picture(const PictureRows& read, Fit fit, Dither dither) {
  BootPicture result;
  std::optional<ScreenFitter> fitter;
  read(
      [&](int w, int h) {
        result.source_width = w;
        result.source_height = h;
        fitter.emplace(w, h, fit);
      },
      [&](int y, const Rgb* row) { fitter->add_row(y, row); });
  result.gif = boot_gif_bytes(quantise(fitter->result(), dither));
  result.verdict = check_boot_gif_bytes(result.gif);
  return result;
}

BootPicture make_boot_picture(const std::string& name, const std::string& png, Fit fit, Dither dither) {
  return make_boot_picture([&](const PngSize& size, const PngRow& row) { read_png_bytes(name, png, size, row); }, fit,
                           dither);
}

}  // namespace picturetool
