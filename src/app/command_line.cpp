// Reading the command line; every option is checked before the machine starts.
#include "app/command_line.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/default_desk.h"
#include "host/output_file.h"
#include "host/trace_file.h"

namespace vesk {
namespace {

// Takes plain decimal digits only, so "+5", "-5", " 5" and "5x" all fail, while "007" reads as 7.
// out is written only on success, so a caller's default survives a refusal.
bool parse_positive(const std::string& s, int lo, int hi, int& out) {
  // Nine digits at most keep the value at or below 999999999, which fits a 32-bit int, so
  // std::stoi below cannot throw for overflow. The empty string must go here too, since the digit
  // loop would pass it and stoi would throw on it.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int v = std::stoi(s);
  // Both bounds are inclusive: with 1 and 16, "16" passes and "17" does not.
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// The three date fields are set together after every check has passed, so a refused date leaves o
// as it was.
bool parse_date(const std::string& s, Options& o) {
  // The length is tested first, which keeps the indexing and the substr calls in range. Fixed
  // positions make leading zeros compulsory: "02-09-2000" splits into "02", "09" and "2000", while
  // "2-9-2000" is refused.
  if (s.size() != 10 || s[2] != '-' || s[5] != '-') return false;
  int m = 0, d = 0, y = 0;
  // The limit of 31 is only a first sieve for the day. The month's range matters more here,
  // because it keeps kDays[m - 1] inside the table.
  if (!parse_positive(s.substr(0, 2), 1, 12, m) || !parse_positive(s.substr(3, 2), 1, 31, d) ||
      !parse_positive(s.substr(6, 4), 1980, 2099, y))
    return false;
  // February stands at 29 so that the table alone passes a leap day; the leap test then refuses it
  // in other years.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // For 04-31-2001 the table gives 30 and the day fails. For 02-29-2001 the table gives 29 and
  // lets it through, but 2001 is no leap year, so the second half refuses it.
  if (d > kDays[m - 1] || (m == 2 && d == 29 && !leap)) return false;
  o.month = m; o.day = d; o.year = y;
  return true;
}

}  // namespace

// Stops at the first problem, the directory before the outputs. run() fills in the default
// directory before calling this, so desk_dir is checked whether or not -C was given.
void check_option_paths(const Options& o) {
  std::error_code ec;
  // With ec passed, a path that cannot be examined yields false instead of a filesystem exception,
  // and so ends in the same UsageError as a missing directory.
  if (!std::filesystem::is_directory(o.desk_dir, ec)) throw UsageError("-C " + o.desk_dir + ": no such directory");
  // Checked without making or changing anything: a run that fails before it writes its
  // outputs leaves the paths as they were.
  const auto check = [](const char* option, const std::string& file, void (*check_path)(const std::string&)) {
    // An empty name means the option was not given; parse_command_line refuses an empty value, so
    // the two cannot be confused.
    if (file.empty()) return;
    try {
      check_path(file);
    } catch (const OutputFileError& e) {
      // Turned into a UsageError so that main ends with the usage status, and the option's name is
      // put in front because the check knows only the path.
      throw UsageError(std::string(option) + " " + e.what());
    }
  };
  check("--shot", o.shot_file, check_output_path);
  check("--wav", o.wav_file, check_output_path);
  check("--trace", o.trace_file, TraceFile::check_path);
  check("--record", o.record_file, check_output_path);
  check("--movie", o.movie_file, check_output_path);
}

// Only the folder is asked for: a desktop that lacks some file still starts and shows the error,
// which is what its author may want to see, while without ini\ not even the error texts can be
// read.
void check_desktop_directory(const std::string& dir) {
  // run() calls this after the script has been read and checked, so a bad script line is reported
  // before a missing ini folder.
  if (is_desktop_directory(dir)) return;
  throw UsageError("-C " + dir + ": not a desktop directory: it has no ini folder, from which the desktop reads "
                   "ini\\system.ini, ini\\autoexec.ini, ini\\appbar.ini and ini\\errors.ini (deskcheck " +
                   dir + " lists what a desktop needs)");
}

// The defaults and ranges in this text are written by hand: a change to Options or to the limits
// in parse_command_line needs the same change here.
const char* usage_text() {
  return "usage: vesk [options]\n"
         "\n"
         "Runs a desktop directory: the boot picture, then the desktop with its windows, app bar,\n"
         "fonts and icons, on a model of a VGA PC with a mouse and a speaker, in a window with\n"
         "sound or headless.\n"
         "\n"
         "Window keys, not passed to the desktop: Alt+Enter fullscreen on and off,\n"
         "Print Screen a screenshot vesk-NNN.png into the pictures folder (see below), Pause\n"
         "sound on and off. Other keys reach the desktop as on a US keyboard. Closing the\n"
         "window ends the run.\n"
         "\n"
         "The input script has one command a line: wait S, passes N, clock S, move X Y, down\n"
         "and up (left or right), click X Y, key NAME, press NAME, release NAME, type TEXT, shot\n"
         "FILE, text FILE, quit; # starts a comment. A headless run ends when its script ends,\n"
         "when the desktop ends itself, or at quit.\n"
         "\n"
         "Options:\n"
         "  -C DIR              run in DIR, the desktop directory (default: the current directory\n"
         "                      when it has an ini folder, else the desktop installed with vesk)\n"
         "  --headless          no window and no sound device; virtual clock; input from --script\n"
         "  --script FILE       input script, '-' for standard input (windowed: added to live input)\n"
         "  --shot FILE         write the screen to FILE as PNG when the run ends\n"
         "  --wav FILE          record the speaker to FILE (WAV, mono, 16-bit, 44,100 Hz)\n"
         "  --trace FILE        write machine events to FILE, one a line\n"
         "  --record FILE       write the session's keys, moves and buttons to FILE as an input\n"
         "                      script that replays it: vesk --headless --script FILE\n"
         "  --movie FILE        write the run to FILE as an animated GIF, a frame for each change\n"
         "                      that shows, in the screen's own colours, without the pointer\n"
         "  --speed N|max       main-loop pace of the windowed host (default 1000)\n"
         "  --date MM-DD-YYYY   the date that the machine reports\n"
         "  --no-mouse          start the machine without a mouse driver\n"
         "  --scale N           window scale from 1 to 16 (default: the largest that fits)\n"
         "  --fullscreen        the whole screen instead of a window\n"
         "  --skip-waits        in the window, let the boot picture's and the shutdown's pauses\n"
         "                      pass at once while no key or button is held; the machine's clock\n"
         "                      still counts them, so pictures and trace are those of a normal run\n"
         "  -h, --help          print this help and end\n"
         "  --version           print the version of vesk and end\n"
         "\n"
         "Exit status:\n"
         "  0      the desktop ended itself, or the host ended the run\n"
         "  1      an error that nothing caught, or no display for the window\n"
         "  2      unusable options or script lines\n"
         "  128+N  the run was ended by signal N, its outputs written\n"
         "\n"
         "Environment:\n"
         "  XDG_PICTURES_DIR    the pictures folder, where Print Screen saves; else the one\n"
         "                      that ~/.config/user-dirs.dirs names, else ~/Pictures, else the\n"
         "                      current directory\n"
         "  XDG_CONFIG_HOME     where user-dirs.dirs lies (default ~/.config)\n"
         "\n"
         "Files:\n"
         "  DIR/ini/system.ini    the desktop's settings, read by the boot screen\n"
         "  DIR/ini/autoexec.ini  the windows that the desktop opens at its start\n"
         "  DIR/ini/appbar.ini    the app bar's icons and what they do\n"
         "  DIR/ini/errors.ini    the error texts\n"
         "  DIR/gfx/boot.gif      the boot picture\n"
         "  DIR/fonts/*.fnt       the fonts; DIR/defpal.vpl the palette\n"
         "  share/vesk/desk       the desktop installed with vesk, beside the bin folder that\n"
         "                        holds it\n"
         "\n"
         "Examples:\n"
         "  vesk                               the default desktop in a window\n"
         "  vesk -C mydesk --skip-waits        a desktop of your own, without the pauses\n"
         "  vesk --headless --script run.txt --shot end.png --trace trace.txt\n"
         "                                     a run without a window: its picture and events\n"
         "\n"
         "The authors' guide to desktops and the tools: docs/guide.md in the Vesk sources.\n";
}

// One pass from left to right, without touching the disk. A repeated option overwrites the earlier
// value, and --help does not stop the pass, so a bad option after it still throws.
Options parse_command_line(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Holds i by reference, so taking a value also moves the loop past it: for "--shot a.png
    // --headless", i goes from 1 to 2 here and the loop's own step reaches 3.
    auto value = [&](const char* what) -> std::string {
      // Only a missing or empty value is refused. One that begins with a dash is taken as it
      // stands, which "--script -" depends on.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') throw UsageError(a + " needs " + what);
      return argv[++i];
    };
    if (a == "-C") {
      o.desk_dir = value("a directory");
      // Kept apart from the path because "-C ." equals the default text; run() searches for a
      // desktop only while this is false.
      o.desk_dir_given = true;
    } else if (a == "--headless") o.headless = true;
    else if (a == "--script") o.script_file = value("a file, or - for standard input");
    else if (a == "--shot") o.shot_file = value("a file");
    else if (a == "--wav") o.wav_file = value("a file");
    else if (a == "--trace") o.trace_file = value("a file");
    else if (a == "--record") o.record_file = value("a file");
    else if (a == "--movie") o.movie_file = value("a file");
    else if (a == "--speed") {
      const std::string v = value("a number or max");
      // Zero can stand for max because the parse below starts at 1, so "--speed 0" is refused.
      if (v == "max") o.speed = 0;
      else if (!parse_positive(v, 1, 10000000, o.speed)) throw UsageError("--speed " + v + ": give a number from 1 or max");
    } else if (a == "--date") {
      const std::string v = value("a date MM-DD-YYYY");
      if (!parse_date(v, o)) throw UsageError("--date " + v + ": give a date MM-DD-YYYY from 1980 to 2099");
    } else if (a == "--no-mouse") o.no_mouse = true;
    else if (a == "--scale") {
      const std::string v = value("a number");
      // The lower bound of 1 keeps 0 free to mean that no scale was given.
      if (!parse_positive(v, 1, 16, o.scale)) throw UsageError("--scale " + v + ": give a number from 1 to 16");
    } else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--skip-waits") o.skip_waits = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (!a.empty() && a[0] == '-') throw UsageError("unknown option " + a);
    else throw UsageError("unexpected argument " + a + " (the desktop itself takes none)");
  }
  // Options are not weighed against each other: --headless with --scale 2 is accepted, and run()
  // passes the scale on only when it makes a window.
  return o;
}

}  // namespace vesk
