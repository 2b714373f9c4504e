#pragma once
// The whole of picturetool make on a picture: its rows fitted to the screen, reduced to 256
// colours, encoded as the boot picture and checked by the desktop's own decoder.
#include <functional>
#include <string>

#include "boot_gif_check.h"
#include "fit_screen.h"
#include "png_reader.h"
#include "quantise.h"

namespace picturetool {

struct BootPicture {
  int source_width = 0, source_height = 0;
  std::string gif;        // the bytes of the GIF file
  BootGifVerdict verdict;  // of those bytes
};

// READ hands the picture's size and then its rows from the top to the two functions it gets,
// as read_png_rows and read_png_bytes do.
using PictureRows = std::function<void(const PngSize& size, const PngRow& row)>;
BootPicture make_boot_picture(const PictureRows& read, Fit fit, Dither dither);
// From the bytes of a PNG file, which messages call `name`.
BootPicture make_boot_picture(const std::string& name, const std::string& png, Fit fit, Dither dither);

}  // namespace picturetool
