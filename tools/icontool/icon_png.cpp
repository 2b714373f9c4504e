// Icons and PNG pictures through libpng's simplified interface, and the icon tool's output files.
#include "icon_png.h"

#include <png.h>

#include <cstring>

#include "host/output_file.h"
#include "common/tool_error.h"

namespace icontool {
using tools::ToolError;
namespace {

// Turns the output writer's exception into the ToolError that the rest of icontool throws, keeping
// its wording.
void write_bytes(const std::string& path, const std::string& bytes) {
  try {
    vesk::write_output_file(path, bytes);
  } catch (const vesk::OutputFileError& e) {
    throw ToolError(e.what());
  }
}

}  // namespace

Icon icon_from_png(const std::string& name, const std::string& png, const Palette& palette) {
  png_image image;
  // libpng wants the structure zeroed, with no state attached, before the version is set and the
  // first call is made.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
    throw ToolError(name + ": not a PNG file that can be read (" + image.message + ")");
  // These are the limits icon_from_rgba checks, so the call below throws before it would read the
  // null pixels.
  if (image.width > png_uint_32(kMaxWidth) || image.height > png_uint_32(kMaxHeight)) {
    // The begin call left libpng holding state that only a finished read would release, so leaving
    // early has to free it.
    png_image_free(&image);
    // The same refusal as for pixels, before a large picture is decoded.
    return icon_from_rgba(name, int(image.width), int(image.height), nullptr, palette);
  }
  // Has to be set before PNG_IMAGE_SIZE, which works out the buffer from the format and the size:
  // 640x480 at 4 bytes a pixel is 1,228,800 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, the layout icon_from_rgba indexes.
  if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw ToolError(name + ": " + message);
  }
  return icon_from_rgba(name, int(image.width), int(image.height), px.data(), palette);
}

std::string icon_png(const std::string& name, const Icon& icon, const Palette& palette) {
  const std::vector<uint8_t> px = icon_rgba(icon, palette);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(icon.width);
  image.height = png_uint_32(icon.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no memory given, this call only finds out how many bytes the PNG needs; the second call,
  // with the same pixels and settings, writes them.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr))
    throw ToolError(name + ": cannot write it (" + image.message + ")");
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, px.data(), 0, nullptr))
    throw ToolError(name + ": cannot write it (" + image.message + ")");
  // The second call sets size to the bytes it wrote, so the string is cut to that and no padding
  // reaches the file.
  png.resize(size);
  return png;
}

void write_icon(const std::string& path, const Icon& icon) { write_bytes(path, icon_text(icon)); }

void write_png(const std::string& path, const Icon& icon, const Palette& palette) {
  // The PNG is complete in memory before write_bytes is entered, so a failed encoding leaves the
  // target alone. The path also serves as the name in messages.
  write_bytes(path, icon_png(path, icon, palette));
}

}  // namespace icontool
