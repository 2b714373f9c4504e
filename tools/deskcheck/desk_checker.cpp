#include "desk_checker.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "host/screen_modes.h"
#include "machine/runtime_error.h"
#include "pictures/showgif.h"
#include "state/desktop_state.h"

namespace deskcheck {
namespace {

using vesk::Bytes;

std::string quoted(const Bytes& text) { return "\"" + text + "\""; }

std::string error_text(int number) {
  const std::string standard = vesk::standard_error_text(number);
  return "error " + std::to_string(number) + (standard.empty() ? "" : " (" + standard + ")");
}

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

// The settings the boot screen knows; any other key has no value behind it.
constexpr std::array<const char*, 7> kSettingKeys = {"bgcolour",           "screenresx",  "screenresy",
                                                     "active-titlecolour", "appcolour",   "panelcolour",
                                                     "inactive-titlecolour"};

// The error numbers the desktop raises, which the error trap looks up by number.
constexpr std::array<int, 20> kRaisedErrors = {5, 6, 7, 9, 13, 14, 52, 53, 55, 57, 62, 63, 64, 67, 68, 70, 71, 72, 75, 76};

constexpr int kPaletteNumbers = 48;
constexpr int kMostWindows = 2, kMostAppBarEntries = 10;

}  // namespace

std::string to_text(const Finding& f) {
  return f.file + (f.line > 0 ? ": line " + std::to_string(f.line) : "") + ": " + f.message;
}

DeskChecker::DeskChecker(const std::string& dir) {
  vesk::MachineConfig config;
  config.desk_dir = dir;
  machine_ = std::make_unique<vesk::Machine>(host_, config);
}

DeskChecker::~DeskChecker() = default;

std::vector<Finding> DeskChecker::run() {
  check_boot_picture();
  check_settings();
  check_palette();
  check_font("mssans", "", 0);
  check_app_bar();
  check_start_list();
  check_error_texts();
  return findings_;
}

void DeskChecker::report(const std::string& file, int line, const std::string& message) {
  const Finding f{file, line, message};
  for (const Finding& known : findings_)
    if (known == f) return;
  findings_.push_back(f);
}

void DeskChecker::report_failure(const std::string& file, const ReadFailure& f, const std::string& what) {
  switch (f.error) {
    case vesk::err::kInputPastEnd:
      report(file, f.line, "the file ends before " + what + ": " + error_text(f.error));
      break;
    case vesk::err::kOverflow:
      report(file, f.line, what + " does not fit in -32768 to 32767: " + error_text(f.error));
      break;
    default:
      report(file, f.line, "reading " + what + ": " + error_text(f.error));
      break;
  }
}

std::unique_ptr<DeskFile> DeskChecker::open(const Bytes& name, const std::string& referrer, int referrer_line,
                                            const std::string& what) {
  std::unique_ptr<DeskFile> f;
  try {
    f = std::make_unique<DeskFile>(*machine_, name);
  } catch (const vesk::RuntimeError& e) {
    const std::string why = open_failure(e.number()) + ": " + error_text(e.number());
    if (referrer.empty()) report(name, 0, why);
    else report(referrer, referrer_line, what + " " + name + " " + why);
    return nullptr;
  }
  if (line_ends_checked_.insert(f->host_path()).second) check_line_ends(name, *f);
  return f;
}

// The desktop ends lines only at a CR: behind a bare LF the next line runs into the item.
void DeskChecker::check_line_ends(const std::string& file, const DeskFile& f) {
  const std::string& b = f.bytes();
  size_t first = std::string::npos, count = 0;
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i] == '\n' && (i == 0 || b[i - 1] != '\r')) {
      if (first == std::string::npos) first = i;
      ++count;
    }
  if (count == 0) return;
  report(file, line_of(b, first),
         std::to_string(count) + (count == 1 ? " line ends" : " lines end") +
             " with a bare LF; the desktop runs such a line into the next one (write CR LF)");
}

void DeskChecker::check_boot_picture() {
  const Bytes name = "gfx\\boot.gif";
  try {
    const vesk::Disk::Resolved r = machine_->disk().resolve_file(name);
    if (!r.exists) report(name, 0, "is missing: the boot screen stops the desktop");
    else if (!r.regular) report(name, 0, "is no plain file: the boot screen stops the desktop");
    else if (std::ifstream(r.host_path, std::ios::binary | std::ios::ate).tellg() <= 0)
      report(name, 0, "is empty: the boot screen stops the desktop");
    else show_boot_picture(name);
  } catch (const vesk::RuntimeError& e) {
    report(name, 0, open_failure(e.number()) + ": the boot screen stops the desktop");
  }
}

// The desktop's own decoder decides: what it refuses, or stops on, stops the desktop.
void DeskChecker::show_boot_picture(const Bytes& name) {
  vesk::DesktopState state;
  vesk::DeskInstall install(state, *machine_);
  try {
    vesk::showgif(name);
  } catch (const vesk::ProgramEnd&) {
    report(name, 0, "the boot screen refuses it with " + quoted(machine_->screen().text_line(1)) + " and the desktop ends");
  } catch (const vesk::RuntimeError& e) {
    report(name, 0, "the boot screen stops on it with " + error_text(e.number()));
  }
  machine_->closealltext();
  machine_->setscreen(vesk::kTextMode);
}

void DeskChecker::check_settings() {
  const Bytes name = "ini\\system.ini";
  auto f = open(name);
  if (!f) return;
  std::string what;
  try {
    do {
      what = "a setting";
      const Bytes key = f->text();
      const int key_line = f->line();
      bool known = false;
      for (const char* k : kSettingKeys) known = known || key == k;
      if (known) {
        what = "the value of " + key;
        f->number();
      } else if (!key.empty() && vesk::textvalue(key) == 0 && !(key[0] >= '0' && key[0] <= '9')) {
        report(name, key_line, quoted(key) + " is no setting (case counts): it is read as a key without a value");
      }
    } while (!f->at_end());
  } catch (const ReadFailure& e) {
    report_failure(name, e, what);
  } catch (const vesk::RuntimeError& e) {
    report(name, f->line(), error_text(e.number()));
  }
}

void DeskChecker::check_palette() {
  const Bytes name = "defpal.vpl";
  auto f = open(name);
  if (!f) return;
  int read = 0;
  try {
    for (; read < kPaletteNumbers; ++read) f->number();
  } catch (const ReadFailure& e) {
    if (e.error == vesk::err::kInputPastEnd)
      report(name, e.line, "the palette holds " + std::to_string(read) + " of its " + std::to_string(kPaletteNumbers) +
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
    if (count > kMostAppBarEntries) {
      report(name, f->line(), "names " + std::to_string(count) + " entries; the app bar holds at most " +
                                  std::to_string(kMostAppBarEntries) + ": " + error_text(vesk::err::kSubscriptOutOfRange));
      return;
    }
    for (int i = 1; i <= count; ++i) {
      what = "the icon of entry " + std::to_string(i) + " of " + std::to_string(count);
      const Bytes icon = f->text();
      const int icon_line = f->line();
      what = "the command of entry " + std::to_string(i) + " of " + std::to_string(count);
      f->text();
      check_icon(icon, name, icon_line);
    }
  } catch (const ReadFailure& e) {
    report_failure(name, e, what);
  }
}

void DeskChecker::check_start_list() {
  const Bytes name = "ini\\autoexec.ini";
  auto f = open(name);
  if (!f) return;
  std::string what = "the number of windows";
  try {
    const int16_t count = f->number();
    if (count < 0 || count > kMostWindows) {
      report(name, f->line(), "names " + std::to_string(count) + " windows; the desktop opens 0, 1 or 2: " +
                                  error_text(vesk::err::kSubscriptOutOfRange));
    }
    // The first two windows are checked all the same, so that one run shows their problems too.
    const int checked = std::min<int>(count, kMostWindows);
    std::vector<std::pair<Bytes, int>> windows;
    for (int w = 1; w <= checked; ++w) {
      what = "the file of window " + std::to_string(w) + " of " + std::to_string(count);
      const Bytes file = f->text();
      windows.emplace_back(file, f->line());
    }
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
        number = vesk::textvalue(entry.substr(0, 3));
      } catch (const vesk::RuntimeError& e) {
        report(name, f->line(), "the number of " + quoted(entry) + ": " + error_text(e.number()) +
                                    "; the error trap itself fails on it");
        return;
      }
      if (number > 0 && number < 1000 && number == int(number)) known.insert(int(number));
      else if (!entry.empty())
        report(name, f->line(), quoted(entry) + " does not begin with an error number (a message cut at a comma "
                                "must stand between double quotes)");
    } while (!f->at_end());
  } catch (const ReadFailure& e) {
    report_failure(name, e, "an entry");
  }
  for (int number : kRaisedErrors)
    if (!known.count(number))
      report(name, 0, "has no entry for " + error_text(number) + ": the error trap shows \"An unkown error has occurred.\"");
}

void DeskChecker::check_icon(const Bytes& name, const std::string& referrer, int referrer_line) {
  auto f = open(name, referrer, referrer_line, "the icon file");
  if (!f || !icons_checked_.insert(f->host_path()).second) return;
  int32_t read = 0, count = 0;
  try {
    const int32_t w = f->number();
    const int32_t h = f->number();
    if (w <= 0 || h <= 0) return;  // draws nothing, reads nothing more
    count = w * h;
    for (; read < count; ++read) f->number();
  } catch (const ReadFailure& e) {
    if (e.error == vesk::err::kInputPastEnd && count > 0)
      report(name, e.line, "holds " + std::to_string(read) + " of the " + std::to_string(count) +
                               " colour numbers that its size asks for: " + error_text(e.error));
    else report_failure(name, e, read < count ? "colour number " + std::to_string(read + 1) : "the width and height");
  }
}

void DeskChecker::check_font(const Bytes& font_name, const std::string& referrer, int referrer_line) {
  Bytes name = font_name;
  if (name.find('.') == Bytes::npos) name += ".fnt";
  name = "fonts\\" + name;
  const std::string where = referrer.empty() ? name : referrer;
  const int line = referrer.empty() ? 0 : referrer_line;
  const std::string prefix = referrer.empty() ? "" : "the font " + quoted(font_name) + " (" + name + ") ";
  const std::string effect = referrer.empty() ? ": the desktop's own texts are not drawn" : ": the text is not drawn";
  try {
    const vesk::Disk::Resolved r = machine_->disk().resolve_file(name);
    // Once per font file: the first text that names it shows what is wrong with it.
    if (!fonts_checked_.insert(r.host_path).second) return;
    if (!r.exists) {
      report(where, line, prefix + "is missing" + effect);
      return;
    }
    std::ifstream in(r.host_path, std::ios::binary);
    std::array<char, 2> signature{};
    in.read(signature.data(), 2);
    if (!r.regular) report(where, line, prefix + "is no plain file" + effect);
    else if (in.gcount() == 0) report(where, line, prefix + "is empty, and the desktop deletes it" + effect);
    else if (in.gcount() < 2 || signature[0] != 0 || signature[1] != 1)
      report(where, line, prefix + "is no font file (it does not begin with 00h 01h)" + effect);
  } catch (const vesk::RuntimeError& e) {
    report(where, line, prefix + open_failure(e.number()) + effect);
  }
}

}  // namespace deskcheck
