// The file is written beside its target and renamed into place, so that a stopped build never
// leaves half a picture where the desktop looks for it.
#include "boot_gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/tool_error.h"
#include "host/output_file.h"

namespace picturetool {
using tools::ToolError;
namespace {
constexpr int kColourResolution = 8;

std::string gif_error_text(int error) {
  const char* text = GifErrorString(error);
  return text ? text : "giflib error " + std::to_string(error);
}
}  // namespace

void write_boot_gif(const std::string& path, const IndexedPicture& picture) {
  vesk::write_output_file(path, [&](const std::string& temp) {
    int error = 0;
    // Opened here rather than by giflib, which would make the file readable by its owner only.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) throw ToolError(path + ": cannot write it (" + std::strerror(errno) + ")");
    GifFileType* gif = EGifOpenFileHandle(fd, &error);
    if (!gif) {
      ::close(fd);
      throw ToolError(path + ": cannot write it (" + gif_error_text(error) + ")");
    }
    std::vector<GifColorType> colours;
    for (const Rgb& c : picture.table) colours.push_back({c[0], c[1], c[2]});
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    bool ok = map && EGifPutScreenDesc(gif, picture.width, picture.height, kColourResolution, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(size_t(picture.width));
    for (int y = 0; ok && y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) row[size_t(x)] = picture.indices[size_t(y) * size_t(picture.width) + size_t(x)];
      ok = EGifPutLine(gif, row.data(), picture.width) == GIF_OK;
    }
    const int put_error = gif->Error;
    // A write error of the close itself (a full disk) is known to giflib only as a failed close.
    errno = 0;
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    const int close_errno = errno;
    GifFreeMapObject(map);
    if (!ok) {
      const int code = put_error ? put_error : error;
      const std::string why = code == E_GIF_ERR_WRITE_FAILED && close_errno ? std::strerror(close_errno) : gif_error_text(code);
      throw ToolError(path + ": cannot write it (" + why + ")");
    }
  });
}

}  // namespace picturetool
