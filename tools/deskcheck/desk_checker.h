#pragma once
// The checker: goes through a desktop directory in the order in which the desktop reads it
// (boot picture, settings, palette, system font, app bar, start-up list and windows, error
// texts) and collects what will go wrong, each finding with its file and, where it can, line.
// Errors are what will stop the desktop, trap or leave a file unread as written; warnings are
// what the desktop runs but probably not as the author meant (skipped words, clipped text,
// colours out of range).
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/scratch_desk.h"
#include "common/temp_folder.h"
#include "desk_file.h"
#include "host/headless_host.h"
#include "machine/machine.h"
#include "startup_run.h"
#include "windows/script_words.h"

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
  // What run() is for: every finding, the desktop's own start-up run on a copy of the directory
  // among them; or only the files it reads, with bare LF line ends or not at all (deskcheck
  // --fix, which asks round by round), for which that copy and run would be work thrown away.
  enum class Scope { kFindings, kFilesOnly };
  // dir must be a directory.
  explicit DeskChecker(const std::string& dir, Scope scope = Scope::kFindings);
  ~DeskChecker();
  DeskChecker(const DeskChecker&) = delete;
  DeskChecker& operator=(const DeskChecker&) = delete;

  std::vector<Finding> run();
  // The host paths of the text files that have bare LF line ends, found by run().
  const std::vector<std::string>& files_with_bare_lf() const { return bare_lf_files_; }
  // The host paths of the files in the directory that the desktop never reads, found by run()
  // (none when a list or window file could not be read to its end: what it would name is unknown).
  const std::vector<std::string>& files_not_read() const { return unread_files_; }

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
  // hint: what the file really is, from maker_hint, behind the message.
  void report_failure(const std::string& file, const ReadFailure& f, const std::string& what,
                      const std::string& hint = "");
  bool check_line_ends(const std::string& file, const DeskFile& f);  // false: bare LFs

  void check_boot_picture();
  void show_boot_picture(const vesk::Bytes& name, const std::string& hint);
  void check_settings();
  void check_palette();
  void check_app_bar_icon_size(const vesk::Bytes& icon, const std::string& entry, int i, int count, int w, int h,
                               const std::string& file, int line);
  void check_palette_entry(int colour, const int16_t* rgb, int line);
  void check_app_bar();
  void check_start_list();
  void check_window(const vesk::Bytes& name, const std::string& referrer, int referrer_line);
  void check_script(const vesk::Bytes& name, const ClientArea& client);
  // The argument items of a command word as a drawing pass takes them, and what they draw.
  struct Arguments {
    std::array<int, vesk::kMostArguments> number{};
    std::array<vesk::Bytes, vesk::kMostArguments> text{};
    std::array<int, vesk::kMostArguments> line{};
  };
  // True when a comma cut one of the texts (reported).
  bool read_arguments(const vesk::CommandWord& c, DeskFile& f, const vesk::Bytes& name, std::string& what,
                      Arguments& a);
  void check_command(const vesk::CommandWord& c, const Arguments& a, const vesk::Bytes& name, const ClientArea& client);
  void check_text_command(const Arguments& a, const vesk::Bytes& name, const ClientArea& client);
  // A control line: its button number and its command part, which is given back when the
  // desktop would look at it as an item again (empty when it could not be a command).
  vesk::Bytes check_control_line(const vesk::ControlWord& c, const vesk::Bytes& item, const vesk::Bytes& name,
                                 int line);
  void check_other_item(const vesk::Bytes& item, const vesk::Bytes& name, int line);
  // A text item left without double quotes that a comma cut in two.
  bool check_cut_text(DeskFile& f, const std::string& what, bool number_follows, const vesk::Bytes& name, int line);
  // Colours: a number outside 0-15 and the "$c" escapes of a text, with the colour the
  // desktop's screen really paints.
  void check_colour(int colour, const std::string& what, const std::string& file, int line);
  void check_escape_colours(const vesk::Bytes& text, const std::string& what, const std::string& file, int line);
  int painted_colour(int colour);
  void check_unread_files(const std::string& dir);
  bool is_backup_of_read_file(const std::string& path) const;
  void report_startup_stop();
  std::string startup_effect() const;
  void boot_picture_unopened(const vesk::Bytes& name, const std::string& why);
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

  // What the font does in the desktop's drawtext: 0 when it draws or draws nothing, else the
  // run-time error it stops with. Asked on the copy, which drawtext may change; 0 when there
  // is no copy (Scope::kFilesOnly).
  int font_stop(const vesk::Bytes& font_name);

  std::string dir_;
  Scope scope_;
  vesk::HeadlessHost host_;
  std::unique_ptr<vesk::Machine> machine_;
  // A copy of the directory for the desktop's own start-up run and its font probes, made by
  // run() for Scope::kFindings only.
  std::optional<tools::TempFolder> copy_;
  StartupStop startup_;
  std::unique_ptr<tools::ScratchDesk> probe_;
  std::map<vesk::Bytes, int> font_stops_;
  std::set<std::string> read_files_;  // host paths, as the machine resolves them
  bool walk_cut_ = false;             // a list or window file not read to its end
  std::vector<std::string> unread_files_;
  std::vector<Finding> findings_;
  std::set<std::tuple<int, std::string, int, std::string>> reported_;
  std::set<std::string> line_ends_checked_, icons_checked_, fonts_checked_;
  std::set<std::string> bare_lf_hosts_;
  std::vector<std::string> bare_lf_files_;
  std::map<std::string, std::pair<int, int>> icon_sizes_;
  std::map<vesk::Bytes, FontMetrics> fonts_;
};

}  // namespace deskcheck
