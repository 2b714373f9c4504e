// deskcheck: says before a start what a desktop directory will make go wrong, one line per
// finding with the file and line, so that its author need not meet the errors one by one.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "desk_checker.h"

namespace {

constexpr int kStatusFindings = 1, kStatusUsage = 2;

constexpr const char* kUsage =
    "usage: deskcheck [DIR]\n"
    "\n"
    "Reads the desktop directory DIR (default: the current directory) the way the desktop\n"
    "will and prints one line for each thing that will go wrong, with the file and, where\n"
    "it can, the line: missing files (defpal.vpl, ini\\system.ini, ini\\autoexec.ini,\n"
    "ini\\appbar.ini, ini\\errors.ini, gfx\\boot.gif, fonts\\mssans.fnt, the window, icon\n"
    "and font files that these name), a boot picture that the boot screen refuses, bare LF\n"
    "line ends, control lines cut at their comma or with a one-digit button number before\n"
    "it, command words that the file ends under, window titles that are command words,\n"
    "counts and button numbers outside their tables, short palettes and icons, and error\n"
    "numbers without a text in ini\\errors.ini.\n"
    "\n"
    "Exit status 0 when nothing is wrong, 1 when something is, 2 for a wrong command line.\n";

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "deskcheck: " << message << "\n\n" << kUsage;
  std::exit(kStatusUsage);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string dir;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (a.size() > 1 && a[0] == '-') usage_error("unknown option " + a);
    if (!dir.empty()) usage_error("one desktop directory at a time, not also " + a);
    dir = a;
  }
  if (dir.empty()) dir = ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) usage_error(dir + " is no directory");
  try {
    deskcheck::DeskChecker checker(dir);
    const std::vector<deskcheck::Finding> findings = checker.run();
    for (const deskcheck::Finding& f : findings) std::cout << deskcheck::to_text(f) << "\n";
    if (findings.empty()) {
      std::cout << dir << ": nothing will go wrong\n";
      return 0;
    }
    std::cout << dir << ": " << findings.size() << (findings.size() == 1 ? " problem\n" : " problems\n");
    return kStatusFindings;
  } catch (const std::exception& e) {
    std::cerr << "deskcheck: " << dir << ": " << e.what() << "\n";
    return kStatusUsage;
  }
}
