#pragma once
// deskcheck --fix: gives the text files that the desktop reads CR LF line ends and changes
// nothing else. A picture, a font or anything else that is no text is never rewritten, even
// where a list names it as a window; every file is checked before the first is rewritten, so
// a refusal leaves the folder as it was. The old bytes go to a backup beside each file, into a
// folder of their own, or nowhere.
//   const LineEndFix done = fix_line_ends("mydesk", {Backups::kInFolder, "old"});
#include <string>
#include <vector>

namespace deskcheck {

// The file's bytes with each bare LF (no CR before it, 00h bytes aside) made CR LF.
std::string with_cr_lf(const std::string& bytes);

// Why a file read as text is none, or "" when it is text: a GIF picture, a font file, or bytes
// that no text holds (control bytes other than tab, the line ends, 00h and the 1Ah end mark).
std::string why_not_text(const std::string& relative_name, const std::string& bytes);

struct Backups {
  enum Kind { kBeside, kInFolder, kNone };
  Kind kind = kBeside;
  std::string folder;  // kInFolder: the file's path below the desktop, under this folder
};

// A backup's path: FILE.bak beside the file, or FOLDER/RELATIVE in the folder; when that is
// taken, the first free of FILE.bak2, .bak3 and on (FOLDER/RELATIVE.2, .3 and on). "" for kNone.
std::string backup_path(const std::string& file, const std::string& relative, const Backups& backups);

struct LineEndFix {
  struct File {
    std::string relative;  // below the desktop, as "win/main.win"
    std::string backup;    // "" when none was kept
  };
  struct Left {
    std::string relative, why;
  };
  std::vector<File> rewritten;
  std::vector<Left> left;  // files with bare LF line ends that were not touched, and why
};

// Finds the text files with bare LF line ends that the desktop reads, on a copy of DIR mended
// as it goes so that what a mended file names is found too; then checks that each file and
// its backup can be written, and only then writes. tools::ToolError when a file cannot be
// read or written: before the first write nothing is changed, and a failure after it names
// what was rewritten and what was not.
LineEndFix fix_line_ends(const std::string& dir, const Backups& backups);

}  // namespace deskcheck
