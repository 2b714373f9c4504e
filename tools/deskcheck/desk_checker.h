#pragma once
// The checker: goes through a desktop directory in the order in which the desktop reads it
// (boot picture, settings, palette, system font, app bar, start-up list and windows, error
// texts) and collects what will go wrong, each finding with its file and, where it can, line.
// Errors are what will stop the desktop, trap or leave a file unread as written; warnings are
// what the desktop runs but probably not as the author meant (skipped words, clipped text,
// colours out of range).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "desk_file.h"
#include "host/headless_host.h"
#include "machine/machine.h"

namespace deskcheck {

enum class Severity { kError, kWarning };

struct Finding {
  Severity severity = Severity::kError;
  std::string file;  // the DOS name, as the desktop's files write it
  int line = 0;      // 0: the file as a whole
  std::string message;
  bool operator==(const Finding&) const = default;
};

// "FILE:LINE: error: MESSAGE", or "FILE: warning: MESSAGE" for the file as a whole.
std::string to_text(const Finding& f);

class DeskChecker {
 public:
  // dir must be a directory.
  explicit DeskChecker(const std::string& dir);
  ~DeskChecker();
  DeskChecker(const DeskChecker&) = delete;
  DeskChecker& operator=(const DeskChecker&) = delete;

  std::vector<Finding> run();
  // The host paths of the text files that have bare LF line ends, found by run().
  const std::vector<std::string>& files_with_bare_lf() const { return bare_lf_files_; }

 private:
  // A window's client area, in the script's coordinates: (0, 0) to (right, bottom).
  struct ClientArea {
    int right = 0, bottom = 0;
  };
  struct FontMetrics {
    bool usable = false;
    std::vector<int> advance;  // of each glyph
    int line_height = 0;
  };

  void error(const std::string& file, int line, const std::string& message);
  void warning(const std::string& file, int line, const std::string& message);
  void report(Severity severity, const std::string& file, int line, const std::string& message);
  // Opens a text file that the desktop reads; on failure reports it (at the line of the
  // item that names it, when another file does) and gives nullptr. A file with bare LF line
  // ends is reported once, as a whole, and gives nullptr too: its items are not what its
  // author sees, so what they would say is left until the line ends are mended.
  std::unique_ptr<DeskFile> open(const vesk::Bytes& name, const std::string& referrer = "", int referrer_line = 0,
                                 const std::string& what = "");
  void report_failure(const std::string& file, const ReadFailure& f, const std::string& what);
  bool check_line_ends(const std::string& file, const DeskFile& f);  // false: bare LFs

  void check_boot_picture();
  void show_boot_picture(const vesk::Bytes& name);
  void check_settings();
  void check_palette();
  void check_app_bar();
  void check_start_list();
  void check_window(const vesk::Bytes& name, const std::string& referrer, int referrer_line);
  void check_script(const vesk::Bytes& name, const ClientArea& client);
  void check_error_texts();
  // Files that other files name, reported at the line that names them: each icon is read
  // once and each font looked at once. check_icon gives the icon's width and height (0, 0
  // when it draws nothing or cannot be read).
  std::pair<int, int> check_icon(const vesk::Bytes& name, const std::string& referrer, int referrer_line);
  void check_font(const vesk::Bytes& font_name, const std::string& referrer, int referrer_line);
  const FontMetrics& font_metrics(const vesk::Bytes& font_name);
  // Bytes that no font has a glyph of, drawn as the box of glyph 127.
  void check_glyphs(const vesk::Bytes& text, const std::string& what, const std::string& file, int line);
  // What reaches outside a window's client area, its left, top, right and bottom in the
  // script's coordinates.
  void check_inside(const ClientArea& client, int left, int top, int right, int bottom, const std::string& what,
                    const std::string& file, int line);

  vesk::HeadlessHost host_;
  std::unique_ptr<vesk::Machine> machine_;
  std::vector<Finding> findings_;
  std::set<std::tuple<int, std::string, int, std::string>> reported_;
  std::set<std::string> line_ends_checked_, icons_checked_, fonts_checked_;
  std::set<std::string> bare_lf_hosts_;
  std::vector<std::string> bare_lf_files_;
  std::map<std::string, std::pair<int, int>> icon_sizes_;
  std::map<vesk::Bytes, FontMetrics> fonts_;
};

}  // namespace deskcheck
