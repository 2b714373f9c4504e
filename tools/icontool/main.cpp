// icontool: turns PNG pictures into icon bitmaps for the app bar and the "Showvesk" command,
// and draws icon bitmaps back into PNG pictures to look at them.
#include <iostream>
#include <string>
#include <vector>

#include "common/input_file.h"
#include "common/output_not_input.h"
#include "common/tool_error.h"
#include "common/tool_main.h"
#include "host/output_file.h"
#include "icon_png.h"
#include "item_file.h"
#include "palette.h"

namespace {

constexpr const char* kUsage =
    "usage: icontool from-png PICTURE.png -o ICON.ico [--palette FILE]\n"
    "       icontool to-png ICON.ico -o PICTURE.png [--palette FILE]\n"
    "       icontool remap ICON.ico... --from OLD.vpl --to NEW.vpl\n"
    "\n"
    "  from-png  turns a PNG of at most 640x480 (any kind: grey, paletted, RGB, with or without\n"
    "            alpha) into an icon bitmap: the width, the height, then one colour number per\n"
    "            pixel, one row per line. Each pixel becomes the nearest of the 16 desktop\n"
    "            colours; a pixel with alpha below 128 becomes 16 and lets the desktop show\n"
    "            through.\n"
    "  to-png    draws an icon bitmap as the desktop paints it, colour numbers of 16 and more\n"
    "            transparent, reading it the way the desktop does.\n"
    "  remap     after a change of the palette: rewrites each icon in place with the colour\n"
    "            numbers of NEW.vpl nearest to the colours they show with OLD.vpl, so that\n"
    "            the icons look as before; see-through pixels stay. Every icon is read\n"
    "            before any is written, and each is replaced only when written whole.\n"
    "  --palette  a palette file of 48 numbers (red, green, blue 0-63 of colours 0 to 15),\n"
    "             like defpal.vpl; without it the default desktop's palette is used.\n"
    "\n"
    "Exit status 0 when done, 1 when the input is refused, 2 for a wrong command line.\n";

// Never returns, so code after a call may count on the tested condition being false, as parse does
// when it reads the argument after -o.
[[noreturn]] void usage_error(const std::string& message) { throw tools::UsageError(message); }

// An empty string means that the argument was not given, which is why parse refuses empty file
// names for its options.
struct Arguments {
  std::string input, output, palette;
};

// Expects the arguments without the command itself, which is passed separately for the messages.
// Options and the input may come in any order.
Arguments parse(const std::string& command, const std::vector<std::string>& args) {
  Arguments a;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" || arg == "--palette") {
      if (i + 1 >= args.size()) usage_error(arg + " needs a file name");
      std::string& target = arg == "-o" ? a.output : a.palette;
      if (!target.empty()) usage_error(arg + " is given twice");
      // Takes the next argument whatever it looks like and steps over it, so "-o -x.ico" names a
      // file called -x.ico and is not an unknown option.
      target = args[++i];
      if (target.empty()) usage_error(arg + " needs a file name");
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here, because of the length test; it is taken as a file name.
      usage_error(command + " does not know " + arg);
    } else if (a.input.empty()) {
      a.input = arg;
    } else {
      usage_error(command + " takes one input file, not also " + arg);
    }
  }
  if (a.input.empty()) usage_error(command + " needs an input file");
  if (a.output.empty()) usage_error(command + " needs -o and an output file");
  return a;
}

// Called only after the output path was checked, so a palette file is not read for a command line
// that is refused anyway.
icontool::Palette palette_of(const Arguments& a) {
  if (a.palette.empty()) return icontool::default_palette();
  return icontool::read_palette(a.palette, icontool::read_item_file(a.palette));
}

std::string size_text(const icontool::Icon& icon) {
  return std::to_string(icon.width) + "x" + std::to_string(icon.height);
}

// remap ICON... --from OLD --to NEW
int remap(const std::vector<std::string>& args) {
  std::vector<std::string> icons;
  std::string from, to;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--from" || arg == "--to") {
      // Refusing an empty name here keeps "empty" free to mean "not given yet" for the duplicate
      // test below and the check after the loop.
      if (i + 1 >= args.size() || args[i + 1].empty()) usage_error(arg + " needs a palette file");
      std::string& target = arg == "--from" ? from : to;
      if (!target.empty()) usage_error(arg + " is given twice");
      target = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      usage_error("remap does not know " + arg);
    } else {
      icons.push_back(arg);
    }
  }
  if (icons.empty()) usage_error("remap needs the icons to rewrite");
  if (from.empty() || to.empty()) usage_error("remap needs --from OLD.vpl and --to NEW.vpl");
  // Each icon is both input and output, so it is compared with the two palettes only. All paths
  // are checked before anything is read, so one bad path stops the whole run with no icon changed.
  for (const std::string& icon : icons) {
    tools::check_output_is_not_input(icon, {from, to});
    vesk::check_output_path(icon);
  }
  const icontool::Palette old_palette = icontool::read_palette(from, icontool::read_item_file(from));
  const icontool::Palette new_palette = icontool::read_palette(to, icontool::read_item_file(to));
  // All read first: an icon that cannot be read leaves every icon as it was.
  std::vector<icontool::Icon> before;
  // before[i] belongs to icons[i]. An icon named twice is read twice in its old state, so its
  // second pass starts from the old numbers again and does not remap the remapped ones.
  for (const std::string& icon : icons) before.push_back(icontool::read_icon(icon, icontool::read_item_file(icon)));
  for (size_t i = 0; i < icons.size(); ++i) {
    const icontool::Icon after = icontool::remap_icon(before[i], old_palette, new_palette);
    size_t changed = 0;
    // Each comparison adds 0 or 1. Both icons have the same number of pixels, since remap_icon
    // changes a copy. A pixel going from -1 to 15 counts as changed, although both paint the same
    // colour.
    for (size_t p = 0; p < after.colours.size(); ++p) changed += after.colours[p] != before[i].colours[p];
    // An icon whose numbers all stay keeps its file as it is, spacing and all.
    if (changed == 0) {
      std::cout << "icontool: " << icons[i] << ": every colour number stays; not written\n";
      continue;
    }
    // Icons are replaced one at a time; when a write throws, the loop ends there and the icons
    // after it stay as they were.
    icontool::write_icon(icons[i], after);
    std::cout << "icontool: wrote " << icons[i] << ", " << changed << " of " << after.colours.size()
              << " pixels with another colour number\n";
  }
  return 0;
}

// Takes its own copy of the arguments, since it removes the command from the front before handing
// on the rest.
int run(std::vector<std::string> args) {
  if (args.empty()) usage_error("no command");
  const std::string command = args[0];
  args.erase(args.begin());
  // Branches off before parse, which accepts a single input and insists on -o, while remap takes
  // many icons and writes them in place.
  if (command == "remap") return remap(args);
  // Tested before parse, so a mistyped command is reported as such and not as a bad option. It
  // also leaves to-png as the only case for the else branch below.
  if (command != "from-png" && command != "to-png") usage_error("unknown command " + command);
  const Arguments a = parse(command, args);
  // The palette counts as an input too, so -o cannot name the palette file given for this run.
  tools::check_output_is_not_input(a.output, {a.input, a.palette});
  vesk::check_output_path(a.output);
  const icontool::Palette palette = palette_of(a);
  if (command == "from-png") {
    const icontool::Icon icon = icontool::icon_from_png(
        a.input, tools::read_input_file(a.input, icontool::kMostPngBytes, "a PNG of 640x480"), palette);
    icontool::write_icon(a.output, icon);
    std::cout << "icontool: wrote " << a.output << ", an icon of " << size_text(icon) << "\n";
  } else {
    // An icon is text and goes through the item reader, with the limit of 8,000,000 bytes that
    // palettes have too; the PNG above may have up to 64,000,000.
    const icontool::Icon icon = icontool::read_icon(a.input, icontool::read_item_file(a.input));
    icontool::write_png(a.output, icon, palette);
    std::cout << "icontool: wrote " << a.output << ", a PNG of " << size_text(icon) << "\n";
  }
  return 0;
}

}  // namespace

// run returns only 0 and reports everything else by throwing, so the statuses 1 and 2 named in
// kUsage have to come from run_tool.
int main(int argc, char** argv) { return tools::run_tool({"icontool", kUsage}, argc, argv, run); }
