// giflib's reading of a boot picture, compared with the frame buffer that the desktop's decoder
// left: where a broken stream makes the two differ, and what of the screen the image covers.
#include "giflib_compare.h"

#include <algorithm>
#include <vector>

#include "common/gif_in_memory.h"

namespace picturetool {
namespace {

constexpr int kScreenWidth = 320, kScreenHeight = 200;
constexpr int kOffImage = -1;  // a screen pixel that the image does not cover

// giflib's reading of the first image, as much of it as lies on the screen: false when giflib
// cannot read it. Only one row of the image is held at a time, so an image that declares a huge
// size costs no more memory than one of the screen's size.
bool giflib_first_image(GifFileType* gif, std::vector<int>& on_screen) {
  GifRecordType type;
  do {
    if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
      while (block)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    }
  } while (type != IMAGE_DESC_RECORD_TYPE && type != TERMINATE_RECORD_TYPE);
  if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) return false;
  const GifImageDesc& d = gif->Image;
  on_screen.assign(size_t(kScreenWidth) * kScreenHeight, kOffImage);
  std::vector<GifPixelType> line(size_t(std::max(d.Width, 1)));
  const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < (d.Interlace ? 4 : 1); ++pass) {
    for (int r = d.Interlace ? start[pass] : 0; r < d.Height; r += d.Interlace ? step[pass] : 1) {
      if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return false;
      const int y = d.Top + r;
      if (y >= kScreenHeight) continue;
      for (int c = 0; c < d.Width && d.Left + c < kScreenWidth; ++c)
        on_screen[size_t(y) * kScreenWidth + size_t(d.Left + c)] = line[size_t(c)];
    }
  }
  return true;
}

}  // namespace

void compare_with_giflib(const std::string& bytes, const vesk::Screen& screen, BootGifVerdict& v) {
  tools::GifInMemory in(bytes);
  GifFileType* gif = in.gif();
  if (!gif) {
    v.notes.push_back(std::string("giflib cannot read it: ") + GifErrorString(in.open_error()));
    return;
  }
  std::vector<int> on_screen;
  if (!giflib_first_image(gif, on_screen)) {
    v.problems.push_back(std::string("its image data is broken: giflib reads \"") + GifErrorString(gif->Error) +
                         "\", and the boot screen stops where the data goes wrong");
    return;
  }
  const GifImageDesc d = gif->Image;
  const int background = gif->SBackGroundColor;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int pixel = on_screen[size_t(y) * kScreenWidth + size_t(x)];
      const int want = pixel == kOffImage ? background : pixel;
      if (screen.pixel(x, y) != want) {
        v.problems.push_back("its image data is broken: the boot screen shows it differently from pixel (" +
                             std::to_string(x) + ", " + std::to_string(y) + ") on");
        return;
      }
    }
  }
  if (d.Left > 0 || d.Top > 0 || d.Left + d.Width < kScreenWidth || d.Top + d.Height < kScreenHeight)
    v.notes.push_back("the image covers only (" + std::to_string(d.Left) + ", " + std::to_string(d.Top) + ") to (" +
                      std::to_string(d.Left + d.Width - 1) + ", " + std::to_string(d.Top + d.Height - 1) +
                      "); the rest of the screen shows the background colour " + std::to_string(background));
  if (d.Left + d.Width > kScreenWidth || d.Top + d.Height > kScreenHeight)
    v.notes.push_back("the image is " + std::to_string(d.Width) + "x" + std::to_string(d.Height) + " at (" +
                      std::to_string(d.Left) + ", " + std::to_string(d.Top) + "); what lies beyond 320x200 is cut off");
}

}  // namespace picturetool
