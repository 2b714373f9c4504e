#pragma once
// The checker: goes through a desktop directory in the order in which the desktop reads it
// (boot picture, settings, palette, system font, app bar, start-up list and windows, error
// texts) and collects what will go wrong, each finding with its file and, where it can, line.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desk_file.h"
#include "host/headless_host.h"
#include "machine/machine.h"

namespace deskcheck {

struct Finding {
  std::string file;  // the DOS name, as the desktop's files write it
  int line = 0;      // 0: the file as a whole
  std::string message;
  bool operator==(const Finding&) const = default;
};

std::string to_text(const Finding& f);

class DeskChecker {
 public:
  // dir must be a directory (std::runtime_error otherwise).
  explicit DeskChecker(const std::string& dir);
  ~DeskChecker();
  DeskChecker(const DeskChecker&) = delete;
  DeskChecker& operator=(const DeskChecker&) = delete;

  std::vector<Finding> run();

 private:
  void report(const std::string& file, int line, const std::string& message);
  // Opens a text file that the desktop reads; on failure reports it (at the line of the
  // item that names it, when another file does) and gives nullptr. Checks the line ends of
  // each file once.
  std::unique_ptr<DeskFile> open(const vesk::Bytes& name, const std::string& referrer = "", int referrer_line = 0,
                                 const std::string& what = "");
  void report_failure(const std::string& file, const ReadFailure& f, const std::string& what);
  void check_line_ends(const std::string& file, const DeskFile& f);

  void check_boot_picture();
  void show_boot_picture(const vesk::Bytes& name);
  void check_settings();
  void check_palette();
  void check_app_bar();
  void check_start_list();
  void check_window(const vesk::Bytes& name, const std::string& referrer, int referrer_line);
  void check_error_texts();
  // Files that other files name, reported at the line that names them: each icon is read
  // once and each font looked at once.
  void check_icon(const vesk::Bytes& name, const std::string& referrer, int referrer_line);
  void check_font(const vesk::Bytes& font_name, const std::string& referrer, int referrer_line);

  vesk::HeadlessHost host_;
  std::unique_ptr<vesk::Machine> machine_;
  std::vector<Finding> findings_;
  std::set<std::string> line_ends_checked_, icons_checked_, fonts_checked_;
};

}  // namespace deskcheck
