// The boot picture encoded by giflib into memory; the file is written whole from there.
#include "boot_gif_writer.h"

#include <gif_lib.h>

#include <vector>

#include "common/tool_error.h"
#include "host/output_file.h"

namespace picturetool {
using tools::ToolError;
namespace {
// Encodes an indexed picture as GIF in memory and then hands the finished bytes to the output
// writer. giflib pushes its output through a callback that appends to a string, and the string is
// returned only after the encoder has closed without error. A failure on the way therefore throws
// a ToolError before the target path is touched.
constexpr int kColourResolution = 8;

std::string gif_error_text(int error) {
  const char* text = GifErrorString(error);
  return text ? text : "giflib error " + std::to_string(error);
}

// The returned count tells giflib how much was written; anything other than length would count as
// a failed write.
int write_to_string(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(length));
  return length;
}
}  // namespace

std::string boot_gif_bytes(const IndexedPicture& picture) {
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, write_to_string, &error);
  if (!gif) throw ToolError("cannot encode the boot picture (" + gif_error_text(error) + ")");
  std::vector<GifColorType> colours;
  for (const Rgb& c : picture.table) colours.push_back({c[0], c[1], c[2]});
  // giflib returns null for a colour count that is not a power of two, so ok starts with the map.
  ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
  bool ok = map && EGifPutScreenDesc(gif, picture.width, picture.height, kColourResolution, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(size_t(picture.width));
  for (int y = 0; ok && y < picture.height; ++y) {
    // The row is copied because giflib wants a writable line and the picture is const.
    for (int x = 0; x < picture.width; ++x) row[size_t(x)] = picture.indices[size_t(y) * size_t(picture.width) + size_t(x)];
    ok = EGifPutLine(gif, row.data(), picture.width) == GIF_OK;
  }
  // Read before closing, since EGifCloseFile frees gif.
  const int put_error = gif->Error;
  // The close stands left of && so that it runs, and releases the encoder, even after a failed
  // put.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  if (!ok) throw ToolError("cannot encode the boot picture (" + gif_error_text(put_error ? put_error : error) + ")");
  return bytes;
}

void write_boot_gif(const std::string& path, const IndexedPicture& picture) {
  vesk::write_output_file(path, boot_gif_bytes(picture));
}

}  // namespace picturetool
