// Reading PNG files through libpng, row by row, every kind turned into 8-bit RGB in sRGB, from a
// file or from memory.
#include "png_reader.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/tool_error.h"
#include "over_black.h"

namespace picturetool {
using tools::ToolError;

namespace {

struct FileCloser {
  void operator()(FILE* f) const { if (f) std::fclose(f); }
};

struct ReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// libpng's messages, kept for the ToolError thrown once it has given up.
struct Messages {
  std::string error;
};

void on_error(png_structp png, png_const_charp message) {
  static_cast<Messages*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}
void on_warning(png_structp, png_const_charp) {}

void to_rgb(const png_byte* in, bool alpha, int width, const OverBlack& over, std::vector<Rgb>& out) {
  for (int x = 0; x < width; ++x) {
    if (alpha) {
      const png_byte* p = in + size_t(x) * 4;
      out[size_t(x)] = {over(p[0], p[3]), over(p[1], p[3]), over(p[2], p[3])};
    } else {
      const png_byte* p = in + size_t(x) * 3;
      out[size_t(x)] = {p[0], p[1], p[2]};
    }
  }
}

// Where libpng takes the bytes after the signature from: a file, or a string in memory.
struct Source {
  FILE* file = nullptr;
  const std::string* bytes = nullptr;
  size_t next = 0;
};

void read_from_string(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (length > source->bytes->size() - source->next) png_error(png, "Read Error");
  std::memcpy(out, source->bytes->data() + source->next, length);
  source->next += length;
}

// The whole reading once the signature is known to be a PNG's.
void read_rows(const std::string& path, Source& source, const PngSize& size, const PngRow& row) {
  Messages messages;
  ReadState s;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &messages, on_error, on_warning);
  if (s.png) s.info = png_create_info_struct(s.png);
  if (!s.info) throw ToolError(path + ": out of memory");
  // Everything that may be freed after a jump back lives outside this frame's locals.
  std::vector<png_byte> buffer;
  std::vector<Rgb> rgb;
  volatile bool started = false;
  if (setjmp(png_jmpbuf(s.png))) {
    throw ToolError(path + (started ? ": " : ": not a PNG file that can be read (") + messages.error + (started ? "" : ")"));
  }
  if (source.file) png_init_io(s.png, source.file);
  else png_set_read_fn(s.png, &source, read_from_string);
  png_set_sig_bytes(s.png, 8);
  // The limit on the sides is checked below, where its message can say what it is.
  png_set_user_limits(s.png, 0x7fffffff, 0x7fffffff);
  png_read_info(s.png, s.info);
  const png_uint_32 width = png_get_image_width(s.png, s.info), height = png_get_image_height(s.png, s.info);
  if (width > kMostSide || height > kMostSide)
    throw ToolError(path + ": a PNG of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels is larger than picturetool reads: at most " + std::to_string(kMostSide) + " pixels a side");
  const int colour = png_get_color_type(s.png, s.info);
  const bool interlaced = png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE;
  if (interlaced && uint64_t(width) * height > kMostInterlacedPixels)
    throw ToolError(path + ": an interlaced PNG of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels is too large: it is read whole, and may have at most " +
                    std::to_string(kMostInterlacedPixels) + " pixels (4096x4096); save it without interlacing");
  // Every kind as 8-bit RGB, with alpha where the file says what is see-through.
  png_set_expand(s.png);
  png_set_scale_16(s.png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s.png);
  // Colours as the screen shows them: a file that says its gamma is converted to sRGB; a 16-bit
  // file that does not say is taken as linear light, as the PNG standard has it.
  double file_gamma = 0;
  if (png_get_gAMA(s.png, s.info, &file_gamma) && file_gamma > 0) png_set_gamma(s.png, PNG_DEFAULT_sRGB, file_gamma);
  else if (png_get_bit_depth(s.png, s.info) == 16) png_set_gamma(s.png, PNG_DEFAULT_sRGB, PNG_GAMMA_LINEAR);
  const int passes = png_set_interlace_handling(s.png);
  png_read_update_info(s.png, s.info);
  const bool alpha = png_get_channels(s.png, s.info) == 4;
  const size_t row_bytes = png_get_rowbytes(s.png, s.info);
  started = true;
  size(int(width), int(height));
  const OverBlack over;
  rgb.resize(width);
  if (!interlaced) {
    buffer.resize(row_bytes);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(s.png, buffer.data(), nullptr);
      to_rgb(buffer.data(), alpha, int(width), over, rgb);
      row(int(y), rgb.data());
    }
  } else {
    buffer.resize(row_bytes * height);
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y) png_read_row(s.png, buffer.data() + row_bytes * y, nullptr);
    for (png_uint_32 y = 0; y < height; ++y) {
      to_rgb(buffer.data() + row_bytes * y, alpha, int(width), over, rgb);
      row(int(y), rgb.data());
    }
  }
  png_read_end(s.png, nullptr);
}
}  // namespace

void read_png_rows(const std::string& path, const PngSize& size, const PngRow& row) {
  // A folder opens like a file on Linux and then reads as nothing at all.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw ToolError(path + ": is a directory, not a PNG file");
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw ToolError(path + ": not a PNG file that can be read (it cannot be opened)");
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
    throw ToolError(path + ": not a PNG file that can be read (no PNG signature)");
  Source source{file.get()};
  read_rows(path, source, size, row);
}

void read_png_bytes(const std::string& name, const std::string& png, const PngSize& size, const PngRow& row) {
  if (png.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(png.data()), 0, 8) != 0)
    throw ToolError(name + ": not a PNG file that can be read (no PNG signature)");
  Source source{nullptr, &png, 8};
  read_rows(name, source, size, row);
}

}  // namespace picturetool
