// The check runs the boot screen's decoder itself, so its verdict is the desktop's, not a
// second opinion; giflib's reading of the file shows where a broken stream makes them differ.
#include "boot_gif_check.h"

#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/input_file.h"
#include "common/scratch_desk.h"
#include "common/tool_error.h"
#include "giflib_compare.h"
#include "pictures/showgif.h"

namespace picturetool {
using tools::ToolError;
namespace {

namespace fs = std::filesystem;
constexpr int kBarEntry = 248, kTextEntry = 0;
constexpr double kReadableContrast = 25.0;  // in 6-bit luminance steps

// A boot picture needs far less: 320x200 pixels take at most about 100 KB, even stored as badly
// as the format allows; what is larger is no boot picture, and is not read to its end.
constexpr size_t kMostCheckedBytes = 16000000;

double luminance(const vesk::DacEntry& e) { return 0.299 * e.red + 0.587 * e.green + 0.114 * e.blue; }

}  // namespace

BootGifVerdict check_boot_gif(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) throw ToolError(path + ": no such file");
  if (!fs::is_regular_file(status)) throw ToolError(path + ": not a regular file");
  return check_boot_gif_bytes(tools::read_input_file(path, kMostCheckedBytes, "a boot picture"));
}

BootGifVerdict check_boot_gif_bytes(const std::string& bytes) {
  BootGifVerdict v;
  tools::ScratchDesk desk;
  try {
    desk.write("gfx/boot.gif", bytes);
  } catch (const tools::ScratchWriteError& e) {
    throw ToolError(std::string("the boot picture cannot be checked: ") + e.what());
  }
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
  if (!v.shown) {
    // The mistake a new author makes most: naming the PNG itself where its GIF belongs.
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)))
      v.notes.push_back("the file is a PNG picture: picturetool make turns it into a boot picture");
    return v;
  }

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
