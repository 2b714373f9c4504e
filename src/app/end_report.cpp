// The report on standard error at the end of a failed run. The screen shows the desktop's own
// words; this names the file and points to deskcheck, which reads the whole directory.
#include "app/end_report.h"

namespace vesk {
namespace {

// "run-time error 53 (File not found) at win\gallery.win"
std::string error_words(int number, const std::string& file) {
  std::string words = "run-time error " + std::to_string(number);
  const std::string text = standard_error_text(number);
  if (!text.empty()) words += " (" + text + ")";
  if (!file.empty()) words += " at " + file;
  return words;
}

std::string deskcheck_hint(const std::string& desk_dir) {
  return "vesk: deskcheck " + desk_dir + " lists what the desktop directory lacks and what else will go wrong\n";
}

}  // namespace

std::string end_report(const ProgramOutcome& outcome, const std::string& desk_dir, bool started_without_mouse) {
  switch (outcome.end) {
    case RunEnd::kFatal: {
      // The trap itself failed, most often because ini\errors.ini cannot be read.
      std::string line = "vesk: " + error_words(outcome.error, outcome.error_file) + " in the error trap";
      if (outcome.shown.number != 0) line += ", while it was to show " + error_words(outcome.shown.number, outcome.shown.file);
      return line + "; the desktop cannot go on\n" + deskcheck_hint(desk_dir);
    }
    case RunEnd::kHost:
      if (outcome.shown.number == 0) return "";
      return "vesk: the run ended while the desktop showed " + error_words(outcome.shown.number, outcome.shown.file) +
             " and waited for a key\n" + deskcheck_hint(desk_dir);
    case RunEnd::kProgram:
      if (outcome.status == 0 || outcome.reason.empty()) return "";
      if (started_without_mouse)
        return "vesk: the desktop ended: " + outcome.reason + " (this run was started with --no-mouse)\n";
      return "vesk: the desktop ended: " + outcome.reason + "\n" + deskcheck_hint(desk_dir);
  }
  return "";
}

}  // namespace vesk
