// The check runs the boot screen's decoder itself, so its verdict is the desktop's, not a
// second opinion; giflib's reading of the file shows where a broken stream makes them differ.
#include "boot_gif_check.h"

#include <gif_lib.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/desktop_state.h"
#include "host/headless_host.h"
#include "pictures/showgif.h"
#include "tool_error.h"

namespace picturetool {
namespace {

namespace fs = std::filesystem;
constexpr int kScreenWidth = 320, kScreenHeight = 200;
constexpr int kBarEntry = 248, kTextEntry = 0;
constexpr double kReadableContrast = 25.0;  // in 6-bit luminance steps

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path + ": cannot open it");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempDesk {
 public:
  TempDesk() {
    std::string templ = (fs::temp_directory_path() / "picturetool-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw ToolError("no temporary directory for the check");
    dir_ = templ;
  }
  ~TempDesk() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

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

std::string first_text_line(const vesk::Screen& screen) {
  std::string line;
  for (int col = 1; col <= screen.text_cols(); ++col) line += char(screen.text_char(1, col));
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

double luminance(const vesk::DacEntry& e) { return 0.299 * e.red + 0.587 * e.green + 0.114 * e.blue; }

// What giflib makes of the file, compared with the frame buffer the decoder left.
void compare_with_giflib(const std::string& bytes, const vesk::Screen& screen, BootGifVerdict& v) {
  StringReader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, read_from_string, &error);
  if (!gif) {
    v.notes.push_back(std::string("giflib cannot read it: ") + GifErrorString(error));
    return;
  }
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    v.notes.push_back(std::string("giflib cannot read all of it: ") + GifErrorString(gif->Error));
    DGifCloseFile(gif, &error);
    return;
  }
  if (gif->ImageCount > 1)
    v.notes.push_back("it holds " + std::to_string(gif->ImageCount) + " images; only the first is shown");
  const SavedImage& image = gif->SavedImages[0];
  const GifImageDesc& d = image.ImageDesc;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      int want = gif->SBackGroundColor;
      const int c = x - d.Left, r = y - d.Top;
      if (c >= 0 && r >= 0 && c < d.Width && r < d.Height) want = image.RasterBits[size_t(r) * size_t(d.Width) + size_t(c)];
      if (screen.pixel(x, y) != want) {
        v.problems.push_back("its image data is broken: the boot screen shows it differently from pixel (" +
                             std::to_string(x) + ", " + std::to_string(y) + ") on");
        DGifCloseFile(gif, &error);
        return;
      }
    }
  }
  if (d.Left > 0 || d.Top > 0 || d.Left + d.Width < kScreenWidth || d.Top + d.Height < kScreenHeight)
    v.notes.push_back("the image covers only (" + std::to_string(d.Left) + ", " + std::to_string(d.Top) + ") to (" +
                      std::to_string(d.Left + d.Width - 1) + ", " + std::to_string(d.Top + d.Height - 1) +
                      "); the rest of the screen shows the background colour " + std::to_string(gif->SBackGroundColor));
  if (d.Left + d.Width > kScreenWidth || d.Top + d.Height > kScreenHeight)
    v.notes.push_back("the image is " + std::to_string(d.Width) + "x" + std::to_string(d.Height) + " at (" +
                      std::to_string(d.Left) + ", " + std::to_string(d.Top) + "); what lies beyond 320x200 is cut off");
  DGifCloseFile(gif, &error);
}

}  // namespace

BootGifVerdict check_boot_gif(const std::string& path) {
  if (!fs::is_regular_file(path)) throw ToolError(path + ": no such file");
  const std::string bytes = read_file(path);
  BootGifVerdict v;
  TempDesk temp;
  fs::create_directory(fs::path(temp.dir()) / "gfx");
  {
    std::ofstream out(fs::path(temp.dir()) / "gfx" / "boot.gif", std::ios::binary);
    out << bytes;
  }
  vesk::HeadlessHost host;
  vesk::MachineConfig config;
  config.desk_dir = temp.dir();
  vesk::Machine machine(host, config);
  vesk::DesktopState state;
  vesk::DeskInstall install(state, machine);
  try {
    vesk::showgif("gfx\\boot.gif");
    v.shown = true;
  } catch (const vesk::ProgramEnd&) {
    v.problems.push_back("the boot screen refuses it with \"" + first_text_line(machine.screen) +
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

  compare_with_giflib(bytes, machine.screen, v);
  const uint8_t packed = bytes.size() > 10 ? uint8_t(bytes[10]) : 0;
  const int entries = (packed & 0x80) ? 2 << (packed & 7) : 0;
  if (entries <= kBarEntry)
    v.notes.push_back("the colour table has " + std::to_string(entries) +
                      " entries: the progress line's bar (entry 248) is black");
  const double contrast = std::fabs(luminance(machine.screen.dac().entry(kBarEntry)) -
                                    luminance(machine.screen.dac().entry(kTextEntry)));
  if (contrast < kReadableContrast)
    v.notes.push_back("the progress line, entry 0 on entry 248, will be hard to read: the two colours are too alike");
  if (!v.problems.empty()) v.shown = false;
  return v;
}

}  // namespace picturetool
