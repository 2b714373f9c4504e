// The checker's walk through a desktop directory in the order the desktop reads it, and the
// desktop's own start-up run on a copy of it.
#include "desk_checker.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <filesystem>

#include "appbar/appbar_actions.h"
#include "appbar/appbar_geometry.h"
#include "draw/drawtext.h"
#include "draw/font_format.h"
#include "draw/text_escapes.h"
#include "machine/screen_modes.h"
#include "machine/runtime_error.h"
#include "machine/vga_dac.h"
#include "pictures/settings_keys.h"
#include "pictures/showgif.h"
#include "file_kind.h"
#include "report_text.h"
#include "state/desktop_state.h"
#include "state/screen_layout.h"

namespace deskcheck {
namespace {

using vesk::Bytes;

namespace fs = std::filesystem;

// Why the desktop cannot open a file, in the words of its error.
std::string open_failure(int number) {
  switch (number) {
    case vesk::err::kFileNotFound: return "is missing";
    case vesk::err::kPathNotFound: return "lies in a folder that is missing";
    case vesk::err::kBadFileName: return "is no file name the desktop can open";
    case vesk::err::kPathFileAccessError: return "is no plain file";
    default: return "cannot be opened";
  }
}

// Red, green and blue for 16 colours: colour c begins at number c * 3, so colour 5 is numbers 15
// to 17, counted from 0.
constexpr int kPaletteNumbers = 48;
// How a bare-LF finding says it, so that the start-up stop it causes is known as the same fault.
const std::string kBareLfFinding = " with a bare LF";
// The font of the desktop's own texts: the boot screen's lines, the title line, captions.
const Bytes kSystemFont = vesk::layout::kDefaultFont;

std::string action_list() {
  std::string list;
  for (const vesk::AppBarActionWord& a : vesk::kAppBarActions) list += (list.empty() ? "\"" : ", \"") + std::string(a.word) + "\"";
  return list;
}

// The DOS name of a file below the directory, as the desktop's files write it.
std::string dos_name(const fs::path& relative) {
  // Joins the parts with a backslash, so the path ini/appbar.ini becomes ini\appbar.ini and a
  // finding spells the file as the desktop's own lists do.
  std::string name;
  for (const fs::path& part : relative) name += (name.empty() ? "" : "\\") + part.string();
  return name;
}

// One spelling per file, with links and dot parts resolved, so that read_files_ can be compared
// with what a directory walk finds. The weak form also takes a path whose last parts do not exist;
// if resolving fails, the path is used as it was given.
std::string canonical(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  return ec ? path : p.string();
}

}  // namespace

std::string to_text(const Finding& f) {
  return f.file + (f.line > 0 ? ":" + std::to_string(f.line) : "") +
         (f.severity == Severity::kError ? ": error: " : ": warning: ") + f.message;
}

DeskChecker::DeskChecker(const std::string& dir, Scope scope) : dir_(dir), scope_(scope) {
  vesk::MachineConfig config;
  config.desk_dir = dir;
  machine_ = std::make_unique<vesk::Machine>(host_, config);
}

DeskChecker::~DeskChecker() = default;

// The order matters. The start-up run comes first because the boot picture's findings quote its
// result. Its own stop is reported after the walk, since it is compared with what the walk found,
// and the unread files come last, when read_files_ holds all that was reached. In a scope other
// than kFindings there is no start-up result and no probe_, so the checks do without both.
std::vector<Finding> DeskChecker::run() {
  // The desktop's own start-up first, on a copy that nothing has touched yet.
  if (scope_ == Scope::kFindings) {
    // The copy is held by the object and not by this block, because probe_ goes on working in it
    // when font_stop draws with a font.
    if (!copy_) copy_.emplace("vesk-deskcheck");
    const std::string copy = copy_->path() + "/desk";
    copy_desk(dir_, copy);
    startup_ = run_startup(copy);
    // Made only after run_startup is through with the copy. Fonts are tried here and not in the
    // user's directory because drawing can change files: the desktop deletes an empty font.
    probe_ = std::make_unique<tools::ScratchDesk>(tools::ScratchDeskSetup{.dir = copy, .folders = {}, .host = nullptr, .config = {}});
  }
  check_boot_picture();
  check_settings();
  check_palette();
  check_font(kSystemFont, "", 0);
  check_app_bar();
  check_start_list();
  check_error_texts();
  report_startup_stop();
  check_unread_files(dir_);
  return findings_;
}

// Where the start-up run stopped is where the desktop stops. When the walk has named that
// fault already (the same error, at the file or naming it), or found the file's line ends
// bare LFs, which spoil its items whatever they hold, it says nothing new.
void DeskChecker::report_startup_stop() {
  if (!startup_.stopped) return;
  // The open parenthesis is part of the search text so that a number matches whole: "error 5 (" is
  // not found in "error 53 (...". It stays empty when the desktop ended without an error number,
  // and then any error about the file is enough.
  const std::string number = startup_.error ? "error " + std::to_string(startup_.error) + " (" : "";
  for (const Finding& f : findings_) {
    if (f.severity != Severity::kError) continue;
    // A fault in a file is often reported where another file names it: a missing icon stands at a
    // line of ini\appbar.ini with the icon's name in the message. Both places therefore count as
    // being about the file.
    const bool about_file = f.file == startup_.file || f.message.find(startup_.file) != std::string::npos;
    if (about_file && (number.empty() || f.message.find(number) != std::string::npos)) return;
    if (f.file == startup_.file && f.message.find(kBareLfFinding) != std::string::npos) return;
  }
  if (!startup_.error) {
    error(startup_.file, startup_.line, "the desktop ends here at start-up, showing \"" + startup_.shown + "\"");
    return;
  }
  error(startup_.file, startup_.line,
        "the desktop stops here at start-up with " + error_text(startup_.error) + ": " + startup_effect());
}

// What follows the start-up run's stop: the trap's message, then a restart, which runs the
// boot screen no more.
std::string DeskChecker::startup_effect() const {
  // This case is asked first because a trap that fails shows no message and starts nothing again,
  // so neither text below would hold.
  if (startup_.trap_fails)
    return "the error trap itself fails with " + error_text(startup_.trap_error) + " and the desktop ends";
  const std::string shown = "the error trap shows \"" + startup_.shown + "\"";
  if (startup_.in_boot_screen)
    return shown + ", and after a key the desktop starts past the boot screen: the settings of ini\\system.ini "
                   "that it had not read by then stay 0";
  return shown + " and starts the desktop again, which stops here again";
}

// A boot picture that the boot screen cannot open: the desktop's start-up says what follows.
void DeskChecker::boot_picture_unopened(const Bytes& name, const std::string& why) {
  // The start-up's error is quoted only if it struck on this very picture; a stop elsewhere says
  // nothing about it. With the error's text in the message, report_startup_stop recognises the
  // fault and does not report it a second time.
  if (startup_.stopped && startup_.error && startup_.file == name)
    error(name, 0, why + ": the boot screen stops on it with " + error_text(startup_.error) + "; " + startup_effect());
  else
    error(name, 0, why + ": the boot screen cannot show it");
}

// Takes the name before the last ".bak", provided that nothing or only digits follow:
// appbar.ini.bak and appbar.ini.bak2 both lead to appbar.ini, while appbar.ini.bakery is no
// backup. A backup of a file that the desktop did not read is still reported as unread.
bool DeskChecker::is_backup_of_read_file(const std::string& path) const {
  const size_t bak = path.rfind(".bak");
  if (bak == std::string::npos || path.find_first_not_of("0123456789", bak + 4) != std::string::npos) return false;
  return read_files_.count(canonical(path.substr(0, bak))) > 0;
}

// Every file in the directory that none of the desktop's reads reached, named once.
void DeskChecker::check_unread_files(const std::string& dir) {
  // When a list or window file could not be read to its end, the files named behind that point
  // were never reached. Calling them unread would be wrong, so nothing is said.
  if (walk_cut_) return;
  std::error_code ec;
  std::vector<std::pair<std::string, std::string>> unread;
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; it != end;
       it.increment(ec)) {
    if (ec) break;
    if (it->is_directory(ec)) continue;
    if (read_files_.count(canonical(it->path().string()))) continue;
    // A backup that deskcheck --fix kept beside a file the desktop reads is its own.
    if (is_backup_of_read_file(it->path().string())) continue;
    // The fonts folder is a set to choose from: every font in it is there for a Text to name.
    if (it.depth() == 1 && lower(fs::relative(it->path().parent_path(), dir, ec).string()) == "fonts") continue;
    // Both names are kept: the DOS name for the message and the order, the host path for
    // unread_files_.
    unread.emplace_back(dos_name(fs::relative(it->path(), dir, ec)), it->path().string());
  }
  // A directory walk has no fixed order; sorting by DOS name makes two runs over the same
  // directory report alike.
  std::sort(unread.begin(), unread.end());
  for (const auto& [name, host] : unread) {
    unread_files_.push_back(host);
    warning(cut(name), 0, "not read by the desktop: no list, window file or script names it");
  }
}

void DeskChecker::error(const std::string& file, int line, const std::string& message) {
  report(Severity::kError, file, line, message);
}
void DeskChecker::warning(const std::string& file, int line, const std::string& message) {
  report(Severity::kWarning, file, line, message);
}

// The set refuses a finding that is equal in severity, file, line and message, while findings_
// keeps the order in which they were first made. The same fault at two lines is two findings,
// since each line has to be mended.
void DeskChecker::report(Severity severity, const std::string& file, int line, const std::string& message) {
  if (reported_.emplace(int(severity), file, line, message).second) findings_.push_back({severity, file, line, message});
}

// Turns a failed read into a finding. The caller passes as `what` the item it was about to read,
// so a list that breaks off says "the file ends before the icon of entry 3 of 5". It also marks
// the walk as cut, which silences the warnings about unread files.
void DeskChecker::report_failure(const std::string& file, const ReadFailure& f, const std::string& what,
                                 const std::string& hint) {
  walk_cut_ = true;
  switch (f.error) {
    case vesk::err::kInputPastEnd:
      error(file, f.line, "the file ends before " + what + ": " + error_text(f.error) + hint);
      break;
    case vesk::err::kOverflow:
      error(file, f.line, what + " does not fit in -32768 to 32767: " + error_text(f.error) + hint);
      break;
    default:
      error(file, f.line, "reading " + what + ": " + error_text(f.error) + hint);
      break;
  }
}

// Opens a file for the walk, or reports why it cannot be used and returns null, so a caller just
// returns on null without a finding of its own. With a referrer the finding stands at the line
// that names the file; without one, for the files the desktop opens by fixed names, it stands at
// the file itself.
std::unique_ptr<DeskFile> DeskChecker::open(const Bytes& name, const std::string& referrer, int referrer_line,
                                            const std::string& what) {
  std::unique_ptr<DeskFile> f;
  try {
    f = std::make_unique<DeskFile>(*machine_, name);
  } catch (const vesk::RuntimeError& e) {
    walk_cut_ = true;
    const std::string why = open_failure(e.number()) + ": " + error_text(e.number());
    if (referrer.empty()) error(name, 0, why);
    else error(referrer, referrer_line, what + " " + cut(name) + " " + why);
    return nullptr;
  }
  // Noted before the line ends are judged: a file given up for its bare LFs was still named and
  // opened, and must not be called unread later.
  read_files_.insert(canonical(f->host_path()));
  // The line ends are examined at the first opening only. The verdict is kept in bare_lf_hosts_,
  // so a file that two others name is reported once but refused each time.
  if (line_ends_checked_.insert(f->host_path()).second && !check_line_ends(name, *f)) bare_lf_hosts_.insert(f->host_path());
  if (bare_lf_hosts_.count(f->host_path())) {
    walk_cut_ = true;
    return nullptr;
  }
  return f;
}

// The desktop ends lines only at a CR: behind a bare LF the next line runs into the item. The
// reader skips 00h bytes, so a CR with 00h bytes before the LF (a file padded with them) is a
// whole line end; a 1Ah ends the file, and what lies behind it is never read.
bool DeskChecker::check_line_ends(const std::string& file, const DeskFile& f) {
  const std::vector<size_t> bare = bare_lf_offsets(f.bytes());
  if (bare.empty()) return true;
  const size_t count = bare.size();
  bare_lf_files_.push_back(f.host_path());
  // One finding stands for the whole file, at its first bare LF: with three of them it reads "this
  // line and 2 more end".
  error(file, line_of(f.bytes(), bare.front()),
        (count == 1 ? "this line ends" : "this line and " + std::to_string(count - 1) + " more end") +
            kBareLfFinding + ": the desktop ends lines only at CR LF, so it runs each such line into the next and the "
            "file's items are not what they seem; nothing more of the file is checked until its line ends are CR LF "
            "(deskcheck --fix writes them)");
  return false;
}

// Asks the cheap questions before the picture is decoded: whether it exists, is a plain file and
// holds any bytes. The plain file test has to precede the opening, because opening a FIFO would
// wait for a writer. The path is noted as read before all of them, so that a faulty picture is not
// also listed as unread.
void DeskChecker::check_boot_picture() {
  const Bytes name = "gfx\\boot.gif";
  try {
    const vesk::Disk::Resolved r = machine_->disk().resolve_file(name);
    read_files_.insert(canonical(r.host_path));
    if (!r.exists) error(name, 0, "is missing: the boot screen stops the desktop");
    else if (!r.regular) boot_picture_unopened(name, "is no plain file");
    else if (std::ifstream(r.host_path, std::ios::binary | std::ios::ate).tellg() <= 0)
      error(name, 0, "is empty: the boot screen stops the desktop");
    else show_boot_picture(name, maker_hint(file_head(r.host_path), Wanted::kBootPicture));
  } catch (const vesk::RuntimeError& e) {
    boot_picture_unopened(name, open_failure(e.number()));
  }
}

// The desktop's own decoder decides: what it refuses, or stops on, stops the desktop.
void DeskChecker::show_boot_picture(const Bytes& name, const std::string& hint) {
  // showgif works on the installed state and machine, so it gets a state of its own that ends with
  // this check. The state is declared before the install and therefore outlives it.
  vesk::DesktopState state;
  vesk::DeskInstall install(state, *machine_);
  try {
    vesk::showgif(name);
  } catch (const vesk::ProgramEnd&) {
    error(name, 0,
          "the boot screen refuses it with " + quote(machine_->screen().text_line(1)) + " and the desktop ends" + hint);
  } catch (const vesk::RuntimeError& e) {
    error(name, 0, "the boot screen stops on it with " + error_text(e.number()) + hint);
  }
  // Reached after a refusal or a stop as well as after success, so that files left open and the
  // graphics mode do not carry over into the checks that follow on machine_.
  machine_->closealltext();
  machine_->setscreen(vesk::kTextMode);
}

void DeskChecker::check_settings() {
  const Bytes name = "ini\\system.ini";
  auto f = open(name);
  if (!f) return;
  // Names the item about to be read and is set before each read, so that the catch below can say
  // which one failed. The app bar and the start list do the same.
  std::string what;
  try {
    // The first item is read before the end is asked for, so an empty file is reported as ending
    // before a setting instead of passing without a word.
    do {
      what = "a setting";
      const Bytes key = f->text();
      const int key_line = f->line();
      // A known key takes the next item as its value. An unknown word takes none, so its value
      // comes round as the next key: for "foo" and then 5, foo is warned about, and 5 passes
      // because it has a value. The test of the first digit lets a 0 pass too, whose value is the
      // same as that of a word.
      if (const vesk::SettingKey* setting = vesk::find_setting_key(key)) {
        what = "the value of " + key;
        const int16_t value = f->number();
        if (setting->colour) check_colour(value, key + " " + std::to_string(value), name, f->line());
      } else if (!key.empty() && vesk::textvalue(key) == 0 && !(key[0] >= '0' && key[0] <= '9')) {
        bool other_case = false;
        for (const vesk::SettingKey& k : vesk::kSettingKeys) other_case = other_case || lower(key) == k.key;
        warning(name, key_line,
                quote(key) + " is no setting" + (other_case ? " (case counts: write " + quote(lower(key)) + ")" : "") +
                    ": it is read as a key without a value");
      }
    } while (!f->at_end());
  } catch (const ReadFailure& e) {
    report_failure(name, e, what);
  } catch (const vesk::RuntimeError& e) {
    error(name, f->line(), error_text(e.number()));
  }
}

// An intensity outside 0 to 63 shows as what the VGA's DAC keeps of it, asked of the DAC itself
// as the desktop's palette load writes it.
void DeskChecker::check_palette_entry(int colour, const int16_t* rgb, int line) {
  // Collects the intensities out of range, up to three, joined by "and"; when there are none, the
  // machine is left alone.
  std::string outside;
  for (int c = 0; c < 3; ++c)
    if (rgb[c] < 0 || rgb[c] > 63) outside += (outside.empty() ? "" : " and ") + std::to_string(rgb[c]);
  if (outside.empty()) return;
  machine_->setscreen(vesk::kDesktopMode);
  // One write of the index, then three of data: the DAC takes them as red, green and blue of that
  // colour, so their order is fixed.
  machine_->outport(vesk::kDacWriteIndex, colour);
  // A port write carries one byte, and the DAC keeps six bits of it: 70 is 64 + 6 and shows as 6,
  // while -1 becomes 255 and shows as 63.
  for (int c = 0; c < 3; ++c) machine_->outport(vesk::kDacData, rgb[c] & 0xFF);
  const vesk::DacEntry shown = machine_->screen().dac().entry(colour);
  warning("defpal.vpl", line,
          "colour " + std::to_string(colour) + " is " + std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," +
              std::to_string(rgb[2]) + ": " + outside + " lie" + (outside.find(" and ") == std::string::npos ? "s" : "") +
              " outside the intensities 0 to 63, and the VGA keeps only the lowest six bits: the screen shows " +
              std::to_string(shown.red) + "," + std::to_string(shown.green) + "," + std::to_string(shown.blue));
}

void DeskChecker::check_palette() {
  const Bytes name = "defpal.vpl";
  auto f = open(name);
  if (!f) return;
  // Declared outside the try so that the catch can count: a file that ends after 30 numbers is
  // reported as holding 30 of its 48.
  int read = 0;
  std::array<int16_t, kPaletteNumbers> numbers{};
  std::array<int, kPaletteNumbers> lines{};
  try {
    for (; read < kPaletteNumbers; ++read) {
      numbers[size_t(read)] = f->number();
      lines[size_t(read)] = f->line();
    }
    // Reached only when all 48 numbers were read, so a short palette gives the one finding about
    // its length. A colour is reported at the line of its red value.
    for (int colour = 0; colour < kPaletteNumbers / 3; ++colour)
      check_palette_entry(colour, &numbers[size_t(colour * 3)], lines[size_t(colour * 3)]);
  } catch (const ReadFailure& e) {
    if (e.error == vesk::err::kInputPastEnd)
      error(name, e.line, "the palette holds " + std::to_string(read) + " of its " + std::to_string(kPaletteNumbers) +
                              " numbers (red, green, blue of colours 0 to 15): " + error_text(e.error));
    else report_failure(name, e, "number " + std::to_string(read + 1) + " of the palette");
  }
}

void DeskChecker::check_app_bar() {
  const Bytes name = "ini\\appbar.ini";
  auto f = open(name);
  if (!f) return;
  std::string what = "the number of entries";
  try {
    const int16_t count = f->number();
    // Tested before any entry is read, since the desktop fails on the count itself. The icons
    // behind it then stay unvisited, which is why the walk counts as cut. With a count of 0 or
    // less the loop below does not run.
    if (count > vesk::kMostAppBarEntries) {
      walk_cut_ = true;
      error(name, f->line(), "names " + std::to_string(count) + " entries; the app bar holds at most " +
                                 std::to_string(vesk::kMostAppBarEntries) + ": " + error_text(vesk::err::kSubscriptOutOfRange));
      return;
    }
    for (int i = 1; i <= count; ++i) {
      const std::string entry = " of entry " + std::to_string(i) + " of " + std::to_string(count);
      what = "the icon" + entry;
      const Bytes icon = f->text();
      // Kept now because reading the command moves line() on, and findings about the icon belong
      // to the line that names it.
      const int icon_line = f->line();
      what = "the command" + entry;
      const Bytes action = f->text();
      bool other_case = false;
      for (const vesk::AppBarActionWord& a : vesk::kAppBarActions) other_case = other_case || lower(action) == a.word;
      if (vesk::find_appbar_action(action) == vesk::AppBarAction::kNone)
        warning(name, f->line(),
                "the action " + quote(action) + entry + " is none the app bar knows" +
                    (other_case ? " (case counts: write " + quote(lower(action)) + ")" : " (" + action_list() + ")") +
                    ": its icon does nothing when clicked");
      // An icon that could not be read comes back as 0 by 0, which the size check lets pass, so it
      // gets no second finding.
      const auto [w, h] = check_icon(icon, name, icon_line);
      check_app_bar_icon_size(icon, entry, i, count, w, h, name, icon_line);
    }
  } catch (const ReadFailure& e) {
    report_failure(name, e, what);
  }
}

// App bar icons stand 18 pixels apart in cells of 16 by 16; a larger icon reaches beyond its
// cell, while only the cell answers a click.
void DeskChecker::check_app_bar_icon_size(const Bytes& icon, const std::string& entry, int i, int count, int w, int h,
                                          const std::string& file, int line) {
  namespace bar = vesk::appbar;
  if (w <= bar::kIconSpan && h <= bar::kIconSpan) return;
  // The icon is drawn one pixel inside its place, and both ends count. With places 18 pixels
  // apart, an icon 18 wide ends just on icon_x(i + 1) and is not said to reach in; one 19 wide is.
  const int x1 = bar::icon_x(i) + 1, y1 = bar::kIconY + 1, x2 = x1 + w - 1, y2 = y1 + h - 1;
  std::string reaches;
  // The last entry has no neighbour to run into, so only the earlier ones are asked.
  if (i < count && x2 > bar::icon_x(i + 1)) reaches += ", into the place of entry " + std::to_string(i + 1);
  if (y2 >= vesk::kDesktopHeight) reaches += ", below the screen's last row";
  warning(file, line,
          "the icon " + cut(icon) + entry + " is " + std::to_string(w) + "x" + std::to_string(h) +
              ", larger than the app bar's cells of 16x16: it covers x " + std::to_string(x1) + " to " +
              std::to_string(x2) + ", y " + std::to_string(y1) + " to " + std::to_string(y2) + reaches +
              "; a click answers only on x " + std::to_string(x1) + " to " + std::to_string(x1 + bar::kIconSpan - 2) +
              ", y " + std::to_string(y1) + " to " + std::to_string(y1 + bar::kIconSpan - 2));
}

void DeskChecker::check_start_list() {
  const Bytes name = "ini\\autoexec.ini";
  auto f = open(name);
  if (!f) return;
  std::string what = "the number of windows";
  try {
    const int16_t count = f->number();
    if (count < 0 || count > vesk::kMostWindows) {
      walk_cut_ = count < 0;
      error(name, f->line(), "names " + std::to_string(count) + " windows; the desktop opens 0, 1 or 2: " +
                                 error_text(vesk::err::kSubscriptOutOfRange));
    }
    // The first two windows are checked all the same, so that one run shows their problems too.
    const int checked = std::min<int>(count, vesk::kMostWindows);
    // The names are gathered first, each with its line, so that the list is read through before
    // any window is opened. A count of 5 gathers two names; a negative one gathers none.
    std::vector<std::pair<Bytes, int>> windows;
    for (int w = 1; w <= checked; ++w) {
      what = "the file of window " + std::to_string(w) + " of " + std::to_string(count);
      const Bytes file = f->text();
      windows.emplace_back(file, f->line());
    }
    // Lets go of the list before the windows are walked; from here on only the gathered names and
    // lines are used.
    f.reset();
    for (const auto& [file, line] : windows) check_window(file, name, line);
  } catch (const ReadFailure& e) {
    report_failure(name, e, what);
  }
}

void DeskChecker::check_error_texts() {
  const Bytes name = "ini\\errors.ini";
  auto f = open(name);
  if (!f) return;
  std::set<int> known;
  try {
    do {
      const Bytes entry = f->text();
      double number = 0;
      try {
        // Only the first three characters make the number, so "53 File not found" is looked up as
        // 53.
        number = vesk::textvalue(entry.substr(0, 3));
      } catch (const vesk::RuntimeError& e) {
        error(name, f->line(), "the number of " + quote(entry) + ": " + error_text(e.number()) +
                                   "; the error trap itself fails on it");
        // Ends the whole check, without the list of missing numbers: the desktop's trap fails on
        // this entry whichever error it was looking for.
        return;
      }
      // A whole number from 1 to 999 counts as an entry. An unquoted comma splits a message in
      // two: "5 Stop, then wait" gives 5 and then the item "then wait", which has no number and
      // gets the warning.
      if (number > 0 && number < 1000 && number == int(number)) known.insert(int(number));
      else if (!entry.empty())
        warning(name, f->line(), quote(entry) + " does not begin with an error number (a message cut at a comma "
                                 "must stand between double quotes)");
      check_glyphs(entry, "the message " + quote(entry), name, f->line());
    } while (!f->at_end());
  } catch (const ReadFailure& e) {
    report_failure(name, e, "an entry");
  }
  std::string missing;
  int count = 0;
  // Looks from the standard errors towards the file, so entries for other numbers are accepted in
  // silence, and an empty file would miss them all.
  for (const vesk::StandardError& e : vesk::kStandardErrors)
    if (const int number = e.number; !known.count(number)) {
      missing += std::string(count ? ", " : "") + std::to_string(number) + " (" + vesk::standard_error_text(number) + ")";
      ++count;
    }
  if (count)
    warning(name, 0,
            "has no entry for " + std::string(count == 1 ? "error " : "errors ") + missing +
                ": when such an error strikes, the error trap shows \"An unkown error has occurred.\" and its code "
                "instead of a message, waits for a key and starts the desktop again, as for any error");
}

// Returns the icon's width and height, or 0 by 0 when it cannot be read or draws nothing. A file
// that cannot be opened is reported for each line that names it, but the contents of one that
// opens are examined once.
std::pair<int, int> DeskChecker::check_icon(const Bytes& name, const std::string& referrer, int referrer_line) {
  auto f = open(name, referrer, referrer_line, "the icon file");
  if (!f) return {0, 0};
  // A repeated icon gets the size found the first time; if that reading failed, no size was stored
  // and the lookup gives 0 by 0.
  if (!icons_checked_.insert(f->host_path()).second) return icon_sizes_[f->host_path()];
  // Both are outside the try because the catch tells the cases apart by them: count is still 0
  // while the width and height are being read.
  int32_t read = 0, count = 0;
  try {
    const int32_t w = f->number();
    const int32_t h = f->number();
    if (w <= 0 || h <= 0) return {0, 0};  // draws nothing, reads nothing more
    // Cannot overflow: the largest size, 32767 by 32767, is 1073676289 and fits in 32 bits.
    count = w * h;
    for (; read < count; ++read) f->number();
    icon_sizes_[f->host_path()] = {w, h};
    return {w, h};
  } catch (const ReadFailure& e) {
    // Ending among the colour numbers means an icon cut short: 16 by 16 with 200 numbers is
    // reported as 200 of 256. Failing earlier, or on a number that does not fit, suggests another
    // kind of file, so that finding gets the hint drawn from its first 16 bytes.
    if (e.error == vesk::err::kInputPastEnd && count > 0)
      error(name, e.line, "holds " + std::to_string(read) + " of the " + std::to_string(count) +
                              " colour numbers that its size asks for: " + error_text(e.error));
    else
      report_failure(name, e, read < count ? "colour number " + std::to_string(read + 1) : "the width and height",
                     maker_hint(f->bytes().substr(0, 16), Wanted::kIcon));
  }
  return {0, 0};
}

// Reports a font at the text that names it, or at the font file itself when the referrer is empty,
// as for the system font. The file is examined here, but what the fault leads to comes from
// font_stop, which has the desktop draw with it.
void DeskChecker::check_font(const Bytes& font_name, const std::string& referrer, int referrer_line) {
  const Bytes name = vesk::font_file_name(font_name);
  const std::string where = referrer.empty() ? name : referrer;
  const int line = referrer.empty() ? 0 : referrer_line;
  const std::string prefix = referrer.empty() ? "" : "the font " + quote(font_name) + " (" + cut(name) + ") ";
  // What it does is what the desktop's drawtext does with it.
  const int stop = font_stop(font_name);
  const std::string effect = stop                ? ": the desktop stops on it with " + error_text(stop)
                             : referrer.empty() ? ": the desktop's own texts are not drawn"
                                                : ": the text is not drawn";
  try {
    const vesk::Disk::Resolved r = machine_->disk().resolve_file(name);
    // Comes before the early return below and before the tests, so a font that is missing or
    // faulty still counts as one that the desktop reaches for.
    read_files_.insert(canonical(r.host_path));
    // Once per font file: the first text that names it shows what is wrong with it.
    if (!fonts_checked_.insert(r.host_path).second) return;
    if (!r.exists) {
      error(where, line, prefix + "is missing" + effect);
      return;
    }
    // Its kind first: a FIFO or a device would never end a read, and the desktop refuses them.
    if (!r.regular) {
      error(where, line, prefix + "is no plain file" + effect);
      return;
    }
    std::ifstream in(r.host_path, std::ios::binary);
    std::array<char, 2> signature{};
    in.read(signature.data(), 2);
    // The count is asked before the signature bytes, because a file of one byte fills only the
    // first of them. A font with the right beginning is reported only if the trial drawing
    // stopped.
    if (in.gcount() == 0) error(where, line, prefix + "is empty, and the desktop deletes it" + effect);
    else if (in.gcount() < 2 || signature[0] != 0 || signature[1] != 1)
      error(where, line,
            prefix + "is no font file (it does not begin with 00h 01h" +
                maker_hint(file_head(r.host_path), Wanted::kFont) + ")" + effect);
    else if (stop) error(where, line, prefix + "cannot be drawn from" + effect);
  } catch (const vesk::RuntimeError& e) {
    error(where, line, prefix + open_failure(e.number()) + effect);
  }
}

// Draws one letter with the font on the copied desktop and returns the number of the error that
// stopped it, or 0. A 0 does not mean that the letter was drawn, since drawtext can also leave a
// text out without an error.
int DeskChecker::font_stop(const Bytes& font_name) {
  const auto [known, fresh] = font_stops_.emplace(font_name, 0);
  // The 0 put in by emplace is the answer unless the drawing below replaces it, so each name is
  // tried once, and without probe_ no font counts as stopping the desktop.
  if (!fresh || !probe_) return known->second;
  vesk::Machine& m = *probe_->machine;
  vesk::DeskInstall install(probe_->state, m);
  try {
    m.setscreen(vesk::kDesktopMode);
    vesk::drawtext_at("A", 0, 0, 0, font_name);
  } catch (const vesk::RuntimeError& e) {
    known->second = e.number();
  }
  // A drawing that was stopped may leave its font file open, and the next trial uses the same
  // machine.
  m.closealltext();
  return known->second;
}

// The advances and the line height of a font, read from its glyph records; unusable when the
// font is missing or no font file (which check_font reports).
const DeskChecker::FontMetrics& DeskChecker::font_metrics(const Bytes& font_name) {
  auto known = fonts_.find(font_name);
  if (known != fonts_.end()) return known->second;
  // The entry is made before the file is looked at, so a missing or wrong font is remembered as
  // unusable and not opened again for the next text.
  FontMetrics& m = fonts_[font_name];
  try {
    const vesk::Disk::Resolved r = machine_->disk().resolve_file(vesk::font_file_name(font_name));
    if (!r.exists || !r.regular) return m;
    std::ifstream in(r.host_path, std::ios::binary);
    // Filled with zeros so that each record can be cut out whatever the file's length: glyphs that
    // a short file lacks decode from zero bytes. Behind the two signature bytes, record g begins
    // at 2 + kGlyphRecordBytes * g.
    std::string head(2 + vesk::kGlyphRecordBytes * vesk::kGlyphCount, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    if (in.gcount() < 2 || head[0] != 0 || head[1] != 1) return m;
    m.advance.resize(vesk::kGlyphCount);
    for (int g = 0; g < vesk::kGlyphCount; ++g) {
      const vesk::GlyphRecord rec = vesk::decode_record(head.substr(size_t(2 + vesk::kGlyphRecordBytes * g), 8));
      m.advance[size_t(g)] = rec.advance;
      if (g == vesk::kGlyphLineHeight) m.line_height = rec.height;
    }
    // Set last, so that the early returns above and an error from resolve_file leave the metrics
    // marked as unusable.
    m.usable = true;
  } catch (const vesk::RuntimeError&) {
  }
  return m;
}

void DeskChecker::check_glyphs(const Bytes& text, const std::string& what, const std::string& file, int line) {
  std::string bytes;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Taken as unsigned, because a plain char can make the bytes from 128 on negative.
    const uint8_t c = uint8_t(text[i]);
    if (c == '$') {  // an escape takes the next character along, drawn or not
      // A dollar sign at the very end of the text moves i past the size, which simply ends the
      // loop.
      ++i;
      continue;
    }
    if (c == vesk::kLineBreak || vesk::glyph_for(c) != vesk::kGlyphOther) continue;
    // All are counted, repeated ones too, but only the first four are listed: six such bytes show
    // as "6 bytes", four values and "...".
    if (++count <= 4) bytes += (bytes.empty() ? "" : " ") + hex_byte(c);
  }
  if (count == 0) return;
  warning(file, line,
          what + " holds " + (count == 1 ? "the byte " : std::to_string(count) + " bytes ") + bytes +
              (count > 4 ? " ..." : "") +
              " outside the characters 32 to 126 that fonts have glyphs for: each is drawn as the font's box");
}

void DeskChecker::check_inside(const ClientArea& client, int left, int top, int right, int bottom,
                               const std::string& what, const std::string& file, int line) {
  // The edges belong to the area: with client.right at 199, something that ends at 199 is inside
  // and at 200 it is reported. A text or picture out on several sides gives one finding that lists
  // them, such as "left, top".
  std::string sides;
  auto side = [&](bool out, const char* name) {
    if (out) sides += (sides.empty() ? "" : ", ") + std::string(name);
  };
  side(left < 0, "left");
  side(top < 0, "top");
  side(right > client.right, "right");
  side(bottom > client.bottom, "bottom");
  if (sides.empty()) return;
  warning(file, line,
          what + " reaches outside its window on the " + sides + ": it covers x " + std::to_string(left) + " to " +
              std::to_string(right) + ", y " + std::to_string(top) + " to " + std::to_string(bottom) +
              " of a client area of x 0 to " + std::to_string(client.right) + ", y 0 to " +
              std::to_string(client.bottom) + "; what lies outside is drawn over the frame or beyond it");
}

}  // namespace deskcheck
