// picturetool: makes the boot picture gfx\boot.gif from any PNG, and checks whether a GIF file
// is one that the boot screen will show.
#include <iostream>
#include <string>
#include <vector>

#include "boot_gif_check.h"
#include "boot_picture.h"
#include "host/output_file.h"
#include "common/output_not_input.h"
#include "common/tool_error.h"
#include "common/tool_main.h"

namespace {

// Dispatches the first argument to one of two commands. The make command parses its options,
// checks the output path, streams the PNG through fitting, colour reduction and encoding, writes
// the GIF and reports the verdict on it; check only reads a GIF and prints its verdict with
// problems and notes. Both turn the verdict into the exit status, while bad arguments leave as a
// UsageError thrown through run. The limits quoted in the text are typed by hand, such as the 16
// MB that boot_gif_check.cpp holds as kMostCheckedBytes, so a changed limit must be changed here
// too.
constexpr const char* kUsage =
    "usage: picturetool make PICTURE.png -o BOOT.gif [--fit keep|stretch|fill] [--dither|--no-dither]\n"
    "       picturetool check BOOT.gif\n"
    "\n"
    "  make    turns any PNG into a boot picture: 320x200 pixels, one global colour table of\n"
    "          256 entries and no other, aspect byte 0, not interlaced.\n"
    "            A PNG of exactly 320x200 is taken pixel for pixel. Any other size is fitted to\n"
    "            the screen as it is shown, at 4:3 (its pixels are taller than wide):\n"
    "              --fit keep     the whole picture with its shape kept, centred on black (default)\n"
    "              --fit stretch  the whole picture over the whole screen\n"
    "              --fit fill     the whole screen with the picture's shape kept, edges cut off\n"
    "            A PNG with more than 256 colours is reduced to 256, by default with error\n"
    "            diffusion (--no-dither: the nearest colour only).\n"
    "            The boot screen writes its progress line in entry 0 over a bar of entry 248 at\n"
    "            rows 180-195: entry 0 gets the picture's darkest colour and entry 248 its\n"
    "            lightest, so that the line can be read. Keep those rows calm.\n"
    "            A PNG of up to 1000000 pixels a side is read a row at a time; an interlaced\n"
    "            one is read whole and may have at most 4096x4096 pixels.\n"
    "            -o never replaces anything but a regular file: not a directory, a device, a\n"
    "            FIFO or a symbolic link.\n"
    "  check   says whether the boot screen will show the GIF file, and why not: it runs the\n"
    "          desktop's own decoder on it and compares the result with giflib's. Exit status 0\n"
    "          when it will be shown, 1 when not. Files of up to 16 MB are checked: a boot\n"
    "          picture takes at most about 100 KB.\n";

// Being noreturn lets run end on a call to it without a return value.
[[noreturn]] void usage_error(const std::string& message) { throw tools::UsageError(message); }

int make(const std::vector<std::string>& args) {
  std::string input, output;
  picturetool::Fit fit = picturetool::Fit::kKeepShape;
  picturetool::Dither dither = picturetool::Dither::kFloydSteinberg;
  // Options and the picture may come in any order, and a repeated option overrides the earlier
  // one. A second picture name is an error instead.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Without a value after it, -o or --fit fails this kind of test and falls through to the
    // unknown-option error below.
    if (a == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (a == "--fit" && i + 1 < args.size()) {
      const std::string& f = args[++i];
      if (f == "keep") fit = picturetool::Fit::kKeepShape;
      else if (f == "stretch") fit = picturetool::Fit::kStretch;
      else if (f == "fill") fit = picturetool::Fit::kFill;
      else usage_error("--fit takes keep, stretch or fill, not " + f);
    } else if (a == "--dither") {
      dither = picturetool::Dither::kFloydSteinberg;
    } else if (a == "--no-dither") {
      dither = picturetool::Dither::kNone;
    } else if (!a.empty() && a[0] == '-') {
      // Anything left that starts with a dash lands here, so a PNG whose name starts with one must
      // be given as ./-name.png.
      usage_error("make does not know " + a);
    } else if (input.empty()) {
      input = a;
    } else {
      usage_error("make takes one picture, not also " + a);
    }
  }
  // An empty string stands for "not given", so an empty argument for either path is refused here
  // as well.
  if (input.empty() || output.empty()) usage_error("make needs a PNG and -o BOOT.gif");
  // Before the work: a path that would be refused at the end is refused now.
  tools::check_output_is_not_input(output, {input});
  vesk::check_output_path(output);
  // A row at a time from the file, so that a picture of any size is made in little memory.
  const picturetool::BootPicture made = picturetool::make_boot_picture(
      [&](const picturetool::PngSize& size, const picturetool::PngRow& row) {
        // Passes size and row straight through: size arrives once, before the first row, and
        // creates the fitter that the rows are added to.
        picturetool::read_png_rows(input, size, row);
      },
      fit, dither);
  // Reached only when reading, fitting and encoding have all succeeded; a PNG that breaks off
  // halfway throws before anything is written to output.
  vesk::write_output_file(output, made.gif);
  for (const std::string& p : made.verdict.problems) std::cerr << "picturetool: " << output << ": " << p << "\n";
  // The GIF is already at output by this point, so a refused verdict shows in the messages and the
  // exit status, not in a missing file.
  if (!made.verdict.shown) return tools::kStatusRefused;
  std::cout << "picturetool: wrote " << output << " (320x200, 256 colours, from " << input << " of "
            << made.source_width << "x" << made.source_height << ")\n";
  return 0;
}

int check(const std::vector<std::string>& args) {
  if (args.size() != 1) usage_error("check takes one GIF file");
  const picturetool::BootGifVerdict v = picturetool::check_boot_gif(args[0]);
  std::cout << args[0] << ": " << (v.shown ? "the boot screen will show it" : "the boot screen will not show it") << "\n";
  for (const std::string& p : v.problems) std::cout << "  problem: " << p << "\n";
  for (const std::string& n : v.notes) std::cout << "  note: " << n << "\n";
  // A file that cannot be checked at all, such as a missing one, never gets here: check_boot_gif
  // throws a ToolError. Notes alone leave the status at 0.
  return v.shown ? 0 : tools::kStatusRefused;
}

// Takes args by value so that the command name can be erased, leaving make and check just their
// own arguments.
int run(std::vector<std::string> args) {
  if (args.empty()) usage_error("no command");
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "make") return make(args);
  if (command == "check") return check(args);
  usage_error("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) { return tools::run_tool({"picturetool", kUsage}, argc, argv, run); }
