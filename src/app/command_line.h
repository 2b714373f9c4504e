#pragma once
// The command line of vesk: the options that set up the machine and its host.
#include <stdexcept>
#include <string>

namespace vesk {

struct Options {
  std::string desk_dir = ".";
  bool desk_dir_given = false;  // without -C, main looks for the desktop (app/default_desk.h)
  bool headless = false;
  std::string script_file;   // "-" for standard input
  std::string shot_file, wav_file, trace_file;
  std::string record_file, movie_file;  // the session as an input script; the run as a GIF
  int speed = 1000;          // mouse status answers a second; 0 for --speed max
  int month = 0, day = 0, year = 0;
  bool no_mouse = false;
  int scale = 0;             // 0: the largest that fits
  bool fullscreen = false;
  bool skip_waits = false;   // the window lets the machine's pauses pass at once
  bool help = false, version = false;
};

// An option that cannot be used: the message names it.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options parse_command_line(int argc, const char* const* argv);
// Checks what the options name on disk before the machine starts: the desktop directory exists
// and every output file can be written. Throws UsageError naming the option.
void check_option_paths(const Options& options);
// Refuses, with a UsageError that says so, a directory that cannot be a desktop: one without
// the ini folder that every desktop reads its settings, lists and error texts from.
void check_desktop_directory(const std::string& dir);
const char* usage_text();

}  // namespace vesk
