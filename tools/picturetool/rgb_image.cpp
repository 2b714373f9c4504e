// Reading PNG files through libpng's simplified interface, which turns every kind into RGB.
#include "rgb_image.h"

#include <png.h>

#include <cstring>

#include "common/tool_error.h"

namespace picturetool {
using tools::ToolError;

// Decodes a whole PNG in two steps, header for the size, then pixels, and throws ToolError with
// the path if either fails.
RgbImage read_png_rgb(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw ToolError(path + ": not a PNG file that can be read (" + image.message + ")");
  // Set between the two steps: three bytes a pixel match Rgb, so libpng writes straight into the
  // vector.
  image.format = PNG_FORMAT_RGB;
  RgbImage out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.pixels.resize(size_t(image.width) * size_t(image.height));
  // The output has no alpha, so see-through pixels are blended onto this; stride 0 below means
  // rows without padding.
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, out.pixels.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw ToolError(path + ": " + message);
  }
  return out;
}

}  // namespace picturetool
