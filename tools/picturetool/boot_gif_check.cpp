// The check runs the boot screen's decoder itself, so its verdict is the desktop's, not a
// second opinion; giflib's reading of the file shows where a broken stream makes them differ.
#include "boot_gif_check.h"

#include <gif_lib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/input_file.h"
#include "common/scratch_desk.h"
#include "common/tool_error.h"
#include "pictures/showgif.h"

namespace picturetool {
using tools::ToolError;
namespace {

namespace fs = std::filesystem;
constexpr int kScreenWidth = 320, kScreenHeight = 200;
constexpr int kBarEntry = 248, kTextEntry = 0;
constexpr double kReadableContrast = 25.0;  // in 6-bit luminance steps
constexpr int kOffImage = -1;               // a screen pixel that the image does not cover

// A boot picture needs far less: 320x200 pixels take at most about 100 KB, even stored as badly
// as the format allows; what is larger is no boot picture, and is not read to its end.
constexpr size_t kMostCheckedBytes = 16000000;



struct StringReader {
  const std::string* bytes;
  size_t next = 0;
};

int read_from_string(GifFileType* gif, GifByteType* bytes, int length) {
  auto* r = static_cast<StringReader*>(gif->UserData);
  const size_t n = std::min(size_t(length), r->bytes->size() - r->next);
  std::memcpy(bytes, r->bytes->data() + r->next, n);
  r->next += n;
  return int(n);
}

double luminance(const vesk::DacEntry& e) { return 0.299 * e.red + 0.587 * e.green + 0.114 * e.blue; }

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

// What giflib makes of the file, compared with the frame buffer the decoder left.
void compare_with_giflib(const std::string& bytes, const vesk::Screen& screen, BootGifVerdict& v) {
  StringReader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, read_from_string, &error);
  if (!gif) {
    v.notes.push_back(std::string("giflib cannot read it: ") + GifErrorString(error));
    return;
  }
  std::vector<int> on_screen;
  if (!giflib_first_image(gif, on_screen)) {
    v.problems.push_back(std::string("its image data is broken: giflib reads \"") + GifErrorString(gif->Error) +
                         "\", and the boot screen stops where the data goes wrong");
    DGifCloseFile(gif, &error);
    return;
  }
  const GifImageDesc d = gif->Image;
  const int background = gif->SBackGroundColor;
  DGifCloseFile(gif, &error);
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

}  // namespace

BootGifVerdict check_boot_gif(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) throw ToolError(path + ": no such file");
  if (!fs::is_regular_file(status)) throw ToolError(path + ": not a regular file");
  const std::string bytes = tools::read_input_file(path, kMostCheckedBytes, "a boot picture");
  BootGifVerdict v;
  tools::ScratchDesk desk;
  desk.write("gfx/boot.gif", bytes);
  const vesk::Machine& machine = *desk.machine;
  try {
    vesk::showgif("gfx\\boot.gif");
    v.shown = true;
  } catch (const vesk::ProgramEnd&) {
    v.problems.push_back("the boot screen refuses it with \"" + machine.screen().text_line(1) +
                         "\" and the desktop does not start");
  } catch (const vesk::RuntimeError& e) {
    if (e.number() == vesk::err::kIllegalFunctionCall)
      v.problems.push_back("its image data ends before its end code: the boot screen stops with run-time error 5 "
                           "(Illegal function call)");
    else
      v.problems.push_back("the boot screen stops with run-time error " + std::to_string(e.number()) + " (" +
                           vesk::standard_error_text(e.number()) + ")");
  }
  if (!v.shown) return v;

  compare_with_giflib(bytes, machine.screen(), v);
  const uint8_t packed = bytes.size() > 10 ? uint8_t(bytes[10]) : 0;
  const int entries = (packed & 0x80) ? 2 << (packed & 7) : 0;
  if (entries <= kBarEntry)
    v.notes.push_back("the colour table has " + std::to_string(entries) +
                      " entries: the progress line's bar (entry 248) is black");
  const double contrast = std::fabs(luminance(machine.screen().dac().entry(kBarEntry)) -
                                    luminance(machine.screen().dac().entry(kTextEntry)));
  if (contrast < kReadableContrast)
    v.notes.push_back("the progress line, entry 0 on entry 248, will be hard to read: the two colours are too alike");
  if (!v.problems.empty()) v.shown = false;
  return v;
}

}  // namespace picturetool
