// deskcheck: says before a start what a desktop directory will make go wrong, one line per
// finding with the file and line, so that its author need not meet the errors one by one;
// mends bare LF line ends; starts a new desktop directory that runs as it is.
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "common/tool_error.h"
#include "common/tool_main.h"
#include "desk_checker.h"
#include "line_end_fix.h"
#include "skeleton.h"

namespace {

// Turns a command line into one of three jobs, checking a desktop directory, mending its line ends
// or starting a new one, and words the outcome as text and an exit status. main hands run to
// tools::run_tool; run reads the whole command line before any work begins, then passes the
// directory to check, fix or make_new. The work itself is done by DeskChecker, fix_line_ends and
// write_skeleton, while the code here groups findings and builds sentences. Failures travel as
// exceptions: UsageError for a wrong command line, ToolError for what goes wrong later.
constexpr const char* kUsage =
    "usage: deskcheck [DIR]\n"
    "       deskcheck --fix DIR [--backup FOLDER | --no-backup]\n"
    "       deskcheck --new DIR\n"
    "\n"
    "Reads the desktop directory DIR (default: the current directory) the way the desktop\n"
    "will and prints one line for each thing that will go wrong, as FILE:LINE: error: ... or\n"
    "FILE:LINE: warning: ...\n"
    "  errors    what stops the desktop, traps it, or is not read as written: missing or\n"
    "            unreadable files (a missing fonts folder is error 76), a boot picture\n"
    "            the boot screen refuses, bare LF line ends, files that end before an\n"
    "            item, counts and button numbers outside their tables, fonts that are no\n"
    "            font files, titles and texts that an unquoted comma cuts in two;\n"
    "  warnings  what the desktop runs but probably not as meant: unknown or mis-cased\n"
    "            command words and settings, app bar actions other than exitgui and\n"
    "            hidepanel, colours outside 0 to 15 (settings, Text, $c), intensities\n"
    "            outside 0 to 63 in defpal.vpl, texts, icons and buttons reaching\n"
    "            outside their window, app bar icons larger than 16x16, windows outside\n"
    "            the screen or below row 452, bytes that fonts have no glyph for,\n"
    "            control lines cut, mis-numbered or with spaces before the comma, error\n"
    "            numbers without a text in ini\\errors.ini, files the desktop never reads.\n"
    "What a fault does is what the desktop's own start-up does on a copy of DIR.\n"
    "\n"
    "  --fix DIR  rewrites the line ends of the text files that the desktop reads (window\n"
    "             files, ini files, defpal.vpl, icon files) to CR LF and changes nothing\n"
    "             else. A picture, a font or anything else that is no text is never\n"
    "             rewritten, nor a file that the desktop never reads: such files with bare\n"
    "             LF line ends are named with the reason. Every file is checked before the\n"
    "             first is written, so a refusal leaves DIR as it was. Each rewritten file\n"
    "             keeps its old bytes beside it as FILE.bak (FILE.bak2 and on when that is\n"
    "             taken), or:\n"
    "    --backup FOLDER  in FOLDER instead, under the file's path in DIR (FOLDER/win/\n"
    "             main.win; .2, .3 and on when that is taken), FOLDER made if missing\n"
    "    --no-backup      nowhere\n"
    "  --new DIR  makes DIR (new, or empty) a small desktop that runs as it is: one window,\n"
    "             an app bar, settings, palette, error texts, the system font and a boot\n"
    "             picture. Run it with vesk -C DIR.\n"
    "\n"
    "Exit status 0 when nothing is wrong or there are only warnings, 1 when there are\n"
    "errors (or --fix or --new could not finish), 2 for a wrong command line.\n";

// Both --help in run and run_tool in main get this one record, so the usage text has a single
// source.
constexpr tools::ToolInfo kTool{"deskcheck", kUsage};

// Callers rely on this not returning: run reads args[i + 1] as the folder right after the check
// that may call it.
[[noreturn]] void usage_error(const std::string& message) { throw tools::UsageError(message); }

// Only exactly 1 takes the singular, so 0 gives "0 errors".
std::string count_of(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The error_code overload does not throw: a path that is missing or cannot be examined counts as
// no directory and ends as a usage error.
void require_directory(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) usage_error(dir + " is no directory");
}

// The same finding on many lines of a file (a word mistyped throughout, say) is one line that
// names the others, so that one mistake reads as one.
struct Group {
  // Points into the vector of findings that check holds, so that vector must outlive the groups
  // and must not grow while they exist.
  const deskcheck::Finding* first;
  std::vector<int> more_lines;
};

std::string with_other_lines(const Group& g) {
  std::string text = deskcheck::to_text(*g.first);
  if (g.more_lines.empty()) return text;
  constexpr size_t kShown = 5;
  std::string lines;
  for (size_t i = 0; i < g.more_lines.size() && i < kShown; ++i) lines += (i ? ", " : "") + std::to_string(g.more_lines[i]);
  if (g.more_lines.size() > kShown) lines += " and " + std::to_string(g.more_lines.size() - kShown) + " more";
  return text + " (also on " + (g.more_lines.size() == 1 ? "line " : "lines ") + lines + ")";
}

// Merges findings that share severity, file and message, prints the errors and then the warnings,
// and closes with a count. Within a severity, groups keep the order in which the checker first
// reported them.
int check(const std::string& dir) {
  require_directory(dir);
  deskcheck::DeskChecker checker(dir);
  const std::vector<deskcheck::Finding> findings = checker.run();
  std::vector<Group> groups;
  std::map<std::tuple<deskcheck::Severity, std::string, std::string>, size_t> group_of;
  for (const deskcheck::Finding& f : findings) {
    // groups.size() is the index the next group will get. emplace stores it only for a new key;
    // for a known key it leaves the map alone and returns the index stored earlier, which the else
    // branch uses.
    const auto [at, is_new] = group_of.emplace(std::make_tuple(f.severity, f.file, f.message), groups.size());
    if (is_new) groups.push_back({&f, {}});
    else groups[at->second].more_lines.push_back(f.line);
  }
  // These count groups, not findings: one message on three lines of a file adds 1.
  size_t errors = 0, warnings = 0;
  // Errors first: they are what to mend before anything else.
  for (const auto severity : {deskcheck::Severity::kError, deskcheck::Severity::kWarning})
    for (const Group& g : groups)
      if (g.first->severity == severity) {
        std::cout << with_other_lines(g) << "\n";
        // The conditional yields the variable itself, so the increment lands on the chosen
        // counter.
        ++(severity == deskcheck::Severity::kError ? errors : warnings);
      }
  if (findings.empty()) {
    std::cout << dir << ": nothing will go wrong\n";
    return 0;
  }
  std::cout << dir << ": " << count_of(errors, "error", "errors") << ", " << count_of(warnings, "warning", "warnings")
            << "\n";
  // Warnings alone still count as success; a single error group is enough for the refused status.
  return errors ? tools::kStatusRefused : tools::kStatusDone;
}

// Where the old files went, as the end of the line that names the rewritten ones.
std::string where_backups_went(const deskcheck::LineEndFix& done, const deskcheck::Backups& backups) {
  if (backups.kind == deskcheck::Backups::kNone) return ", keeping no backups (--no-backup)";
  if (backups.kind == deskcheck::Backups::kInFolder) return ", each old one kept in " + backups.folder;
  // Collects the backups whose name is not plain .bak. For win/main.win, a backup
  // "mydesk/win/main.win.bak" passes the ends_with test, while "mydesk/win/main.win.bak2" is
  // listed as "main.win.bak2".
  std::string unusual;
  for (const auto& f : done.rewritten)
    if (f.backup != f.relative + ".bak" && !f.backup.ends_with("/" + f.relative + ".bak"))
      unusual += (unusual.empty() ? "" : ", ") + std::filesystem::path(f.backup).filename().string();
  if (unusual.empty()) return ", each old one kept beside it as .bak";
  return ", each old one kept beside it as .bak (" + unusual + " where that was taken)";
}

// Reports on a finished run only: when fix_line_ends throws, nothing is printed here and the
// exception goes up through run.
int fix(const std::string& dir, const deskcheck::Backups& backups) {
  require_directory(dir);
  const deskcheck::LineEndFix done = deskcheck::fix_line_ends(dir, backups);
  if (done.rewritten.empty() && done.left.empty()) {
    std::cout << "deskcheck: " << dir << ": every line already ends with CR LF; nothing written\n";
    return 0;
  }
  // Here done.left is not empty, so bare LF line ends exist, but only in files that were not
  // touched; the loop at the end names each with its reason.
  if (done.rewritten.empty()) {
    std::cout << "deskcheck: " << dir << ": no text file that the desktop reads has bare LF line ends; nothing written\n";
  } else {
    std::string names;
    for (const auto& f : done.rewritten) names += (names.empty() ? "" : ", ") + f.relative;
    std::cout << "deskcheck: wrote CR LF line ends into " << count_of(done.rewritten.size(), "file", "files") << " of "
              << dir << " (" << names << ")" << where_backups_went(done, backups) << "\n";
  }
  for (const auto& f : done.left) std::cout << "deskcheck: left " << f.relative << " as it was: " << f.why << "\n";
  // Files left alone do not change the status: a run that skipped some still succeeds.
  return 0;
}

// There is no require_directory here, unlike in check and fix, because DIR may not exist yet.
int make_new(const std::string& dir) {
  const int files = deskcheck::write_skeleton(dir);
  std::cout << "deskcheck: wrote a new desktop of " << files << " files into " << dir << "; run it with vesk -C " << dir
            << "\n";
  return 0;
}

// Options and the directory may come in any order, so rules that span several arguments wait until
// the loop is done.
int run(const std::vector<std::string>& args) {
  std::string dir, mode, backup_option;
  deskcheck::Backups backups;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes effect as soon as it is reached: arguments behind it are not looked at, but a wrong
    // one in front of it has already thrown.
    if (a == "--help" || a == "-h") {
      std::cout << tools::usage_text(kTool);
      return tools::kStatusDone;
    }
    if (a == "--fix" || a == "--new") {
      // Giving the same option twice is refused as well, since mode is already set.
      if (!mode.empty()) usage_error(mode + " and " + a + " do not go together");
      mode = a;
      continue;
    }
    if (a == "--backup" || a == "--no-backup") {
      if (!backup_option.empty()) usage_error(backup_option + " and " + a + " do not go together");
      backup_option = a;
      if (a == "--no-backup") {
        backups.kind = deskcheck::Backups::kNone;
        continue;
      }
      if (i + 1 >= args.size() || args[i + 1].empty()) usage_error("--backup needs a folder");
      // The increment steps over the folder, which the loop would otherwise take as the desktop
      // directory.
      backups = {deskcheck::Backups::kInFolder, args[++i]};
      continue;
    }
    // A lone "-" passes this test and is taken as a directory name.
    if (a.size() > 1 && a[0] == '-') usage_error("unknown option " + a);
    if (!dir.empty()) usage_error("one desktop directory at a time, not also " + a);
    dir = a;
  }
  // Must come before the default below, so that --fix and --new never fall back on the current
  // directory.
  if (!mode.empty() && dir.empty()) usage_error(mode + " needs a desktop directory");
  if (!backup_option.empty() && mode != "--fix") usage_error(backup_option + " goes with --fix only");
  if (dir.empty()) dir = ".";
  try {
    if (mode == "--fix") return fix(dir, backups);
    if (mode == "--new") return make_new(dir);
    return check(dir);
  } catch (const tools::UsageError&) {
    // Handlers are tried in order, so the three that rethrow stand ahead of the general one, which
    // would wrap the exception in a new message.
    throw;
  } catch (const tools::ToolError&) {
    throw;
  } catch (const std::bad_alloc&) {
    // bad_alloc is a std::exception too; without this handler, running out of memory would be
    // turned into a ToolError about the directory.
    throw;
  } catch (const std::exception& e) {
    // A failure that is not deskcheck's own (the file system's, say) does not name the
    // directory, so the message does.
    throw tools::ToolError(dir + ": " + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) { return tools::run_tool(kTool, argc, argv, run); }
