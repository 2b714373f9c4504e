// Fuzz target: deskcheck over a fuzzed desktop directory: settings, app bar list, start-up list,
// error texts, palette, two window files, an icon and the system font. The check must end with
// its findings and no exception; --fix must then leave no bare LF in the files it mended.
// Anything else (a crash, an exception, a hang, a sanitizer report) is a fault.
//
// Input: the files in the order of kFiles, apart by a byte 1Eh; a file that is not given is
// missing. The boot picture is always missing (the desktop's decoder has its own target).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "deskcheck/desk_checker.h"
#include "common/temp_folder.h"
#include "deskcheck/line_end_fix.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"ini/system.ini", "ini/appbar.ini", "ini/autoexec.ini", "ini/errors.ini", "defpal.vpl",
                                  "win/a.win",      "win/b.win",      "icons/a.ico",      "fonts/mssans.fnt"};

const std::string& desk_dir() {
  static const tools::TempFolder folder;
  static const std::string path = folder.path() + "/desk";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  const std::string dir = desk_dir();
  std::error_code ec;
  fs::remove_all(dir, ec);
  for (const char* sub : {"ini", "win", "icons", "fonts", "gfx"}) fs::create_directories(dir + "/" + sub);
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (const char* name : kFiles) {
    if (start > input.size()) break;
    const size_t end = std::min(input.find('\x1e', start), input.size());
    std::ofstream(dir + "/" + name, std::ios::binary).write(input.data() + start, std::streamsize(end - start));
    start = end + 1;
  }
  {
    deskcheck::DeskChecker checker(dir);
    for (const deskcheck::Finding& f : checker.run())
      if (f.file.empty() || f.message.empty() || f.line < 0) abort();
    if (checker.files_with_bare_lf().empty()) return 0;
  }
  // A file --fix rewrites must come out with CR LF line ends only.
  const deskcheck::LineEndFix done = deskcheck::fix_line_ends(dir, {deskcheck::Backups::kNone, ""});
  deskcheck::DeskChecker again(dir);
  again.run();
  const std::set<std::string> still(again.files_with_bare_lf().begin(), again.files_with_bare_lf().end());
  for (const deskcheck::LineEndFix::File& file : done.rewritten)
    if (still.count(dir + "/" + file.relative)) abort();
  return 0;
}
