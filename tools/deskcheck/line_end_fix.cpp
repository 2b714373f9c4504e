#include "line_end_fix.h"

#include <filesystem>

#include "common/input_file.h"
#include "common/tool_error.h"
#include "host/output_file.h"

namespace deskcheck {
namespace fs = std::filesystem;
namespace {
// A desktop's text files are small; a larger one is no file the desktop reads in good time.
constexpr size_t kMostTextBytes = 64'000'000;
}  // namespace

std::string with_cr_lf(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  char before = 0;  // the last byte other than 00h, as the desktop's reader skips those
  bool ended = false;  // behind a 1Ah, which ends the file for the desktop, nothing is changed
  for (char c : bytes) {
    ended = ended || c == '\x1a';
    if (c == '\n' && before != '\r' && !ended) out += '\r';
    out += c;
    if (c != '\0') before = c;
  }
  return out;
}

std::vector<std::string> fix_line_ends(const std::vector<std::string>& host_paths) {
  std::vector<std::string> backups;
  for (const std::string& path : host_paths) {
    const std::string old = tools::read_input_file(path, kMostTextBytes, "a desktop's text file");
    std::string backup = path + ".bak";
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(backup, ec)); ++n) backup = path + ".bak" + std::to_string(n);
    try {
      vesk::write_output_file(backup, old);
      vesk::write_output_file(path, with_cr_lf(old));
    } catch (const vesk::OutputFileError& e) {
      throw tools::ToolError(e.what());
    }
    backups.push_back(backup);
  }
  return backups;
}

}  // namespace deskcheck
