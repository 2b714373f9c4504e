// The files to mend are found by the checker itself, run on a copy of the desktop: a file with
// bare LFs hides the files it names until its line ends are mended, so the copy is mended round
// by round until no new file turns up, and the desktop's own folder is written only once the
// whole set is known and every write has been checked.
#include "line_end_fix.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/input_file.h"
#include "common/temp_folder.h"
#include "common/tool_error.h"
#include "desk_checker.h"
#include "host/output_file.h"
#include "report_text.h"
#include "startup_run.h"

namespace deskcheck {
namespace fs = std::filesystem;
namespace {
// A desktop's text files are small; a larger one is no file the desktop reads in good time.
constexpr size_t kMostTextBytes = 64'000'000;
// Mending one file's line ends can bring the files it names into view: a few rounds find them.
constexpr int kRounds = 8;

std::string relative_to(const std::string& path, const std::string& dir) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec), d = fs::weakly_canonical(dir, ec);
  return p.lexically_relative(d).generic_string();
}

bool has_bare_lf(const std::string& bytes) { return !bare_lf_offsets(bytes).empty(); }

std::string read_text(const std::string& path) {
  return tools::read_input_file(path, kMostTextBytes, "a desktop's text file");
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw tools::ToolError(path + ": cannot write the copy to check");
}

// A file that the desktop never reads, with bare LF line ends: left, and said so.
void note_unread(const std::string& desk, const std::vector<std::string>& unread, LineEndFix& result) {
  for (const std::string& path : unread) {
    std::string bytes;
    try {
      bytes = read_text(path);
    } catch (const tools::ToolError&) {
      continue;
    }
    if (has_bare_lf(bytes))
      result.left.push_back({relative_to(path, desk), "not read by the desktop: no list, window file or script names it"});
  }
}

// What to rewrite, by path below the desktop, and what to leave, found on the copy.
std::vector<std::string> find_files_to_mend(const std::string& dir, LineEndFix& result) {
  tools::TempFolder scratch("vesk-fix");
  const std::string copy = scratch.path() + "/desk";
  copy_desk(dir, copy);
  std::vector<std::string> mend;
  std::set<std::string> seen;
  for (int round = 0; round < kRounds; ++round) {
    DeskChecker checker(copy, DeskChecker::Scope::kFilesOnly);
    checker.run();
    bool mended = false;
    for (const std::string& path : checker.files_with_bare_lf()) {
      const std::string relative = relative_to(path, copy);
      if (!seen.insert(relative).second) continue;
      const std::string bytes = read_text(path);
      const std::string why = why_not_text(relative, bytes);
      if (!why.empty()) {
        result.left.push_back({relative, why});
        continue;
      }
      write_bytes(path, with_cr_lf(bytes));
      mend.push_back(relative);
      mended = true;
    }
    if (!mended) {
      note_unread(copy, checker.files_not_read(), result);
      break;
    }
  }
  return mend;
}

// The file at its path as it may be replaced: a regular file, readable, its folder writable.
void check_writable(const std::string& path) {
  try {
    vesk::check_output_path(path);
  } catch (const vesk::OutputFileError& e) {
    throw tools::ToolError(e.what());
  }
}

std::string list(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace

std::string with_cr_lf(const std::string& bytes) {
  const std::vector<size_t> bare = bare_lf_offsets(bytes);
  std::string out;
  out.reserve(bytes.size() + bare.size());
  size_t from = 0;
  for (size_t lf : bare) {
    out.append(bytes, from, lf - from);
    out += '\r';
    from = lf;
  }
  out.append(bytes, from);
  return out;
}

std::string why_not_text(const std::string& relative_name, const std::string& bytes) {
  const std::string name = lower(relative_name);
  if (bytes.rfind("GIF8", 0) == 0 || name.ends_with(".gif"))
    return "a picture, which the desktop reads as a picture, never as text";
  if (name.ends_with(".fnt")) return "a font, which the desktop reads as a font, never as text";
  const size_t end = std::min(bytes.find('\x1a'), bytes.size());
  for (size_t i = 0; i < end; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x20 && b != 0 && b != '\t' && b != '\n' && b != '\r')
      return "no text: it holds the byte " + hex_byte(b) + ", which no text file holds";
  }
  return "";
}

std::string backup_path(const std::string& file, const std::string& relative, const Backups& backups) {
  if (backups.kind == Backups::kNone) return "";
  const std::string base = backups.kind == Backups::kBeside ? file + ".bak" : (fs::path(backups.folder) / relative).string();
  const std::string more = backups.kind == Backups::kBeside ? base : base + ".";
  std::error_code ec;
  std::string path = base;
  for (int n = 2; fs::exists(fs::symlink_status(path, ec)); ++n) path = more + std::to_string(n);
  return path;
}

LineEndFix fix_line_ends(const std::string& dir, const Backups& backups) {
  LineEndFix result;
  const std::vector<std::string> mend = find_files_to_mend(dir, result);

  // Every file and its backup, checked before anything is written.
  struct Planned {
    std::string relative, path, backup, old;
  };
  std::vector<Planned> plan;
  for (const std::string& relative : mend) {
    Planned p{relative, (fs::path(dir) / relative).string(), "", ""};
    check_writable(p.path);
    p.old = read_text(p.path);
    // Changed since the copy was made: looked at again, as it now is.
    if (!why_not_text(relative, p.old).empty()) throw tools::ToolError(p.path + ": changed while deskcheck read it");
    if (backups.kind == Backups::kInFolder) {
      std::error_code ec;
      const fs::path folder = fs::path(backups.folder) / fs::path(relative).parent_path();
      fs::create_directories(folder, ec);
      if (ec || !fs::is_directory(folder, ec))
        throw tools::ToolError(folder.string() + ": cannot be made a folder for the backups (" +
                               (ec ? ec.message() : std::string("a file of that name is in the way")) + ")");
    }
    p.backup = backup_path(p.path, relative, backups);
    if (!p.backup.empty()) check_writable(p.backup);
    plan.push_back(std::move(p));
  }

  // The backups first: a failure among them leaves every file of the desktop as it was.
  std::vector<std::string> done;
  try {
    for (const Planned& p : plan)
      if (!p.backup.empty()) vesk::write_output_file(p.backup, p.old);
    for (const Planned& p : plan) {
      vesk::write_output_file(p.path, with_cr_lf(p.old));
      done.push_back(p.relative);
      result.rewritten.push_back({p.relative, p.backup});
    }
  } catch (const vesk::OutputFileError& e) {
    std::vector<std::string> not_done;
    for (const Planned& p : plan)
      if (std::find(done.begin(), done.end(), p.relative) == done.end()) not_done.push_back(p.relative);
    throw tools::ToolError(std::string(e.what()) + "; " +
                           (done.empty() ? "no file of the desktop was rewritten"
                                         : "rewritten before that: " + list(done) + "; left as they were: " +
                                               list(not_done)));
  }
  return result;
}

}  // namespace deskcheck
