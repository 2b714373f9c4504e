// The file is written beside its target and renamed into place, so that a stopped build never
// leaves half a picture where the desktop looks for it.
#include "boot_gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/tool_error.h"

namespace picturetool {
using tools::ToolError;
namespace {
constexpr int kColourResolution = 8;
}

void write_boot_gif(const std::string& path, const IndexedPicture& picture) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  int error = 0;
  // Opened here rather than by giflib, which would make the file readable by its owner only.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw ToolError(path + ": cannot write it (" + std::strerror(errno) + ")");
  GifFileType* gif = EGifOpenFileHandle(fd, &error);
  if (!gif) {
    ::close(fd);
    std::remove(temp.c_str());
    throw ToolError(path + ": cannot write it (" + GifErrorString(error) + ")");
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
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw ToolError(path + ": cannot write it (" + GifErrorString(put_error ? put_error : error) + ")");
  }
}

}  // namespace picturetool
