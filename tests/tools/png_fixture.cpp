// Writing the tool tests' PNG files.
#include "tools/png_fixture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

namespace vesk::test {

// Writes the pixels through a zeroed png_image, as libpng's simplified interface asks. Any channel
// count but 4 is taken as RGB, and the stride of 0 means rows without gaps.
void write_png_pixels(const std::string& path, int w, int h, int channels, const uint8_t* pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) << path;
}

}  // namespace vesk::test
