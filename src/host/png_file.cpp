// PNG writing and reading with libpng; only the host touches image files.
#include "host/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "host/output_file.h"

namespace vesk {
namespace {
// Writes a picture's palette indices as an 8-bit paletted PNG and reads such a file back into
// indices and palette. Both directions open the file, create libpng's two structs, set the jump
// target for its errors, then handle header, palette and rows in that order. Failures leave
// through fail(), which throws with the caller's path in the message.
struct FileCloser { void operator()(FILE* f) const { if (f) std::fclose(f); } };
using File = std::unique_ptr<FILE, FileCloser>;

[[noreturn]] void fail(const std::string& path, const char* what) {
  throw std::runtime_error(path + ": " + what);
}
}  // namespace

void write_png(const std::string& path, const Picture& image) {
  write_output_file(path, [&](const std::string& temp) {
    File f(std::fopen(temp.c_str(), "wb"));
    // The message names path, not temp, since path is the name the caller knows.
    if (!f) fail(path, "cannot be written");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both allocations: info stays null when png could not be created.
    if (!info) { png_destroy_write_struct(&png, nullptr); fail(path, "out of memory"); }
    // libpng reports an error by jumping back here, so this must precede the calls that can fail.
    // The structs are freed by hand; f closes itself as the exception unwinds.
    if (setjmp(png_jmpbuf(png))) { png_destroy_write_struct(&png, &info); fail(path, "PNG write failed"); }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    const int entries = image.colours;
    for (int i = 0; i < entries; ++i) palette[i] = {image.palette[i][0], image.palette[i][1], image.palette[i][2]};
    png_set_PLTE(png, info, palette, entries);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
      // Rows lie end to end, one byte a pixel: at width 320, row 2 begins at index 640.
      png_write_row(png, const_cast<png_bytep>(&image.pixels[size_t(y) * size_t(image.width)]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here. release() keeps
    // FileCloser from closing f a second time.
    if (std::fclose(f.release()) != 0) fail(path, "cannot be written");
  });
}

IndexedImage read_png(const std::string& path) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) fail(path, "cannot be read");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) { png_destroy_read_struct(&png, nullptr, nullptr); fail(path, "out of memory"); }
  if (setjmp(png_jmpbuf(png))) { png_destroy_read_struct(&png, &info, nullptr); fail(path, "not a readable PNG"); }
  png_init_io(png, f.get());
  png_read_info(png, info);
  // With 8-bit indices a row is exactly width bytes, which the buffer below relies on.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    fail(path, "not an 8-bit paletted PNG");
  }
  IndexedImage image;
  image.width = int(png_get_image_width(png, info));
  image.height = int(png_get_image_height(png, info));
  png_colorp palette = nullptr;
  int entries = 0;
  png_get_PLTE(png, info, &palette, &entries);
  // palette points into memory that info owns, so the entries are copied before the structs are
  // destroyed.
  for (int i = 0; i < entries; ++i) image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
  image.indices.resize(size_t(image.width) * size_t(image.height));
  for (int y = 0; y < image.height; ++y) png_read_row(png, &image.indices[size_t(y) * size_t(image.width)], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace vesk
