/*
 * Runs a desktop directory's files through the same machine and item reader that the desktop uses
 * and turns each failure or doubtful value into a finding. run() calls the checks in turn; they
 * share one machine, so a check that changes its screen or opens files has to put that back. Text
 * files go through open(), which reports what cannot be opened or has bare LF line ends and then
 * gives nullptr, on which the caller gives up that file. Findings pass through report(), which
 * drops repeats, and sets keyed by host path keep a file named in several places from being
 * examined again.
 */
#include "desk_checker.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "draw/font_format.h"
#include "draw/text_escapes.h"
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
  // A number without a standard text is shown alone, without empty brackets.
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
// The length test needs a character before the ending, so "colour" alone does not count;
// "screenresx" fails the comparison and its value is not held to the colour range.
bool is_colour_setting(const Bytes& key) { return key.size() > 6 && key.compare(key.size() - 6, 6, "colour") == 0; }
constexpr int kLastDeskColour = 15;

// What a click on an app bar icon can do.
constexpr std::array<const char*, 2> kAppBarActions = {"exitgui", "hidepanel"};

// The error numbers the desktop raises, which the error trap looks up by number.
constexpr std::array<int, 20> kRaisedErrors = {5, 6, 7, 9, 13, 14, 52, 53, 55, 57, 62, 63, 64, 67, 68, 70, 71, 72, 75, 76};

// Three numbers for each of 16 colours.
constexpr int kPaletteNumbers = 48;
constexpr int kMostWindows = 2, kMostAppBarEntries = 10;

// Changes only A to Z, whatever the locale, and leaves other bytes alone. It serves the hints
// about case; the comparisons that decide whether a word is known use the text as written.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Two digits at least, so byte 10 comes out as "0Ah".
std::string hex_byte(uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", b);
  return text;
}

}  // namespace

std::string to_text(const Finding& f) {
  return f.file + (f.line > 0 ? ":" + std::to_string(f.line) : "") +
         (f.severity == Severity::kError ? ": error: " : ": warning: ") + f.message;
}

DeskChecker::DeskChecker(const std::string& dir) {
  vesk::MachineConfig config;
  config.desk_dir = dir;
  // The machine works on host_, which is declared before it and so is destroyed after it.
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

void DeskChecker::error(const std::string& file, int line, const std::string& message) {
  report(Severity::kError, file, line, message);
}
void DeskChecker::warning(const std::string& file, int line, const std::string& message) {
  report(Severity::kWarning, file, line, message);
}

void DeskChecker::report(Severity severity, const std::string& file, int line, const std::string& message) {
  // The set holds the whole finding, so only an exact repeat is dropped; the same message at
  // another line is kept. The vector keeps the order in which the problems were met.
  if (reported_.emplace(int(severity), file, line, message).second) findings_.push_back({severity, file, line, message});
}

// `what` names the item that was being read when the failure came, so callers set it before each
// read.
void DeskChecker::report_failure(const std::string& file, const ReadFailure& f, const std::string& what) {
  switch (f.error) {
    case vesk::err::kInputPastEnd:
      error(file, f.line, "the file ends before " + what + ": " + error_text(f.error));
      break;
    case vesk::err::kOverflow:
      error(file, f.line, what + " does not fit in -32768 to 32767: " + error_text(f.error));
      break;
    default:
      error(file, f.line, "reading " + what + ": " + error_text(f.error));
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
    // Without a referrer the finding belongs to the file itself; otherwise it goes to the line
    // that names the file, where the author has to change something.
    if (referrer.empty()) error(name, 0, why);
    else error(referrer, referrer_line, what + " " + name + " " + why);
    return nullptr;
  }
  // The first opening of a host file checks its line ends. A later opening, even under another
  // spelling of the name, skips the check, and the set tested next still turns a bad file away
  // without a second report.
  if (line_ends_checked_.insert(f->host_path()).second && !check_line_ends(name, *f)) bare_lf_hosts_.insert(f->host_path());
  if (bare_lf_hosts_.count(f->host_path())) return nullptr;
  return f;
}

// The desktop ends lines only at a CR: behind a bare LF the next line runs into the item. The
// reader skips 00h bytes, so a CR with 00h bytes before the LF (a file padded with them) is a
// whole line end; a 1Ah ends the file, and what lies behind it is never read.
bool DeskChecker::check_line_ends(const std::string& file, const DeskFile& f) {
  const std::string& b = f.bytes();
  // Without a 1Ah find() gives npos, the largest size_t, and the minimum is then the size of the
  // file.
  const size_t end = std::min(b.find('\x1a'), b.size());
  size_t first = std::string::npos, count = 0;
  char before = 0;  // the last byte other than 00h
  for (size_t i = 0; i < end; ++i) {
    // In "a\r\n\nb" the first LF has the CR before it, while the second has a LF before it and
    // counts as bare. In "a\r\0\0\n" the 00h bytes leave `before` at the CR, so that LF is a whole
    // line end.
    if (b[i] == '\n' && before != '\r') {
      if (first == std::string::npos) first = i;
      ++count;
    }
    if (b[i] != '\0') before = b[i];
  }
  if (count == 0) return true;
  bare_lf_files_.push_back(f.host_path());
  error(file, line_of(b, first),
        (count == 1 ? "this line ends" : "this line and " + std::to_string(count - 1) + " more end") +
            " with a bare LF: the desktop ends lines only at CR LF, so it runs each such line into the next and the "
            "file's items are not what they seem; nothing more of the file is checked until its line ends are CR LF "
            "(deskcheck --fix writes them)");
  return false;
}

void DeskChecker::check_boot_picture() {
  const Bytes name = "gfx\\boot.gif";
  try {
    const vesk::Disk::Resolved r = machine_->disk().resolve_file(name);
    // The kind is tested before the file is opened for its size, because opening a pipe can wait
    // for ever. The stream opens at the end, so tellg() gives the size.
    if (!r.exists) error(name, 0, "is missing: the boot screen stops the desktop");
    else if (!r.regular) error(name, 0, "is no plain file: the boot screen stops the desktop");
    else if (std::ifstream(r.host_path, std::ios::binary | std::ios::ate).tellg() <= 0)
      error(name, 0, "is empty: the boot screen stops the desktop");
    else show_boot_picture(name);
  } catch (const vesk::RuntimeError& e) {
    error(name, 0, open_failure(e.number()) + ": the boot screen stops the desktop");
  }
}

// The desktop's own decoder decides: what it refuses, or stops on, stops the desktop.
void DeskChecker::show_boot_picture(const Bytes& name) {
  // The decoder draws through an installed desktop state, so it gets a fresh one that lasts for
  // this call only.
  vesk::DesktopState state;
  vesk::DeskInstall install(state, *machine_);
  try {
    vesk::showgif(name);
  } catch (const vesk::ProgramEnd&) {
    // The refusal is read off the machine's screen, so this must happen before the mode is set
    // back below.
    error(name, 0, "the boot screen refuses it with " + quoted(machine_->screen().text_line(1)) + " and the desktop ends");
  } catch (const vesk::RuntimeError& e) {
    error(name, 0, "the boot screen stops on it with " + error_text(e.number()));
  }
  // The decoder may have stopped halfway with a file open and a graphics mode set; both are put
  // back on every path, because the later checks use the same machine.
  machine_->closealltext();
  machine_->setscreen(vesk::kTextMode);
}

void DeskChecker::check_settings() {
  const Bytes name = "ini\\system.ini";
  auto f = open(name);
  if (!f) return;
  std::string what;
  try {
    // The first item is read before the end is asked for, so an empty file goes to the reader
    // instead of passing unread.
    do {
      what = "a setting";
      const Bytes key = f->text();
      const int key_line = f->line();
      bool known = false;
      // Keys are compared exactly, case included. Only a known key takes the next item as its
      // value.
      for (const char* k : kSettingKeys) known = known || key == k;
      if (known) {
        what = "the value of " + key;
        const int16_t value = f->number();
        // The colour named in the message is the low byte, capped at 15: 20 gives 15, -1 becomes
        // 255 and gives 15, and 256 becomes 0 and gives 0.
        if (is_colour_setting(key) && (value < 0 || value > kLastDeskColour))
          warning(name, f->line(),
                  key + " " + std::to_string(value) + " is no desktop colour (0 to 15): the desktop paints it as colour " +
                      std::to_string(std::min(int(uint8_t(value & 0xFF)), kLastDeskColour)));
      } else if (!key.empty() && vesk::textvalue(key) == 0 && !(key[0] >= '0' && key[0] <= '9')) {
        // An unknown word takes no value along, so the number behind it comes round as the next
        // key. The condition above lets such numbers pass: "fontsize" followed by 7 gives one
        // warning, for the word, and none for the 7.
        bool other_case = false;
        for (const char* k : kSettingKeys) other_case = other_case || lower(key) == k;
        warning(name, key_line,
                quoted(key) + " is no setting" + (other_case ? " (case counts: write " + quoted(lower(key)) + ")" : "") +
                    ": it is read as a key without a value");
      }
    } while (!f->at_end());
  } catch (const ReadFailure& e) {
    report_failure(name, e, what);
  } catch (const vesk::RuntimeError& e) {
    // Evaluating a key as a number can raise the machine's own error outside an item read; it is
    // reported at the item read last.
    error(name, f->line(), error_text(e.number()));
  }
}

void DeskChecker::check_palette() {
  const Bytes name = "defpal.vpl";
  auto f = open(name);
  if (!f) return;
  int read = 0;
  try {
    // `read` grows only after a number has been read, so when a file of 45 numbers fails on the
    // next one it stands at 45, and the message says 45 of 48.
    for (; read < kPaletteNumbers; ++read) f->number();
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
    // A count of 11 or more ends the check here with the entries unread. A count of 0 or less is
    // not reported and leaves the loop below nothing to do.
    if (count > kMostAppBarEntries) {
      error(name, f->line(), "names " + std::to_string(count) + " entries; the app bar holds at most " +
                                 std::to_string(kMostAppBarEntries) + ": " + error_text(vesk::err::kSubscriptOutOfRange));
      return;
    }
    for (int i = 1; i <= count; ++i) {
      const std::string entry = " of entry " + std::to_string(i) + " of " + std::to_string(count);
      what = "the icon" + entry;
      const Bytes icon = f->text();
      // Kept now, because reading the action moves line() on, and a fault in the icon must point
      // at the icon's own item.
      const int icon_line = f->line();
      what = "the command" + entry;
      const Bytes action = f->text();
      bool known = false, other_case = false;
      for (const char* a : kAppBarActions) {
        known = known || action == a;
        // Only shapes the warning: "ExitGui" is still unknown, but the message can then offer the
        // spelling that works.
        other_case = other_case || lower(action) == a;
      }
      if (!known)
        warning(name, f->line(),
                "the action " + quoted(action) + entry + " is none the app bar knows" +
                    (other_case ? " (case counts: write " + quoted(lower(action)) + ")" : " (\"exitgui\", \"hidepanel\")") +
                    ": its icon does nothing when clicked");
      // Comes after both items of the entry are read. The list stays open meanwhile, and its
      // position is untouched because the icon is read through a DeskFile of its own.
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
    // With a count of 5 the error is reported and two windows are still checked; with -1 `checked`
    // is -1 too and the loop does not run.
    if (count < 0 || count > kMostWindows) {
      error(name, f->line(), "names " + std::to_string(count) + " windows; the desktop opens 0, 1 or 2: " +
                                 error_text(vesk::err::kSubscriptOutOfRange));
    }
    // The first two windows are checked all the same, so that one run shows their problems too.
    const int checked = std::min<int>(count, kMostWindows);
    // Names and lines are gathered first, so that the list can be let go before any window's files
    // are opened.
    std::vector<std::pair<Bytes, int>> windows;
    for (int w = 1; w <= checked; ++w) {
      what = "the file of window " + std::to_string(w) + " of " + std::to_string(count);
      const Bytes file = f->text();
      windows.emplace_back(file, f->line());
    }
    // Ends the use of the list file; from here only the gathered pairs are used.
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
        // The number is taken from the first three characters alone, so "53 File not found" gives
        // 53.
        number = vesk::textvalue(entry.substr(0, 3));
      } catch (const vesk::RuntimeError& e) {
        error(name, f->line(), "the number of " + quoted(entry) + ": " + error_text(e.number()) +
                                   "; the error trap itself fails on it");
        // Leaves without the list of missing entries, which would say little about a file that the
        // trap cannot get through.
        return;
      }
      // The range is tested before the conversion to int, so a large value such as "1e9" is never
      // converted. A fraction such as 1.5 fails the last test.
      if (number > 0 && number < 1000 && number == int(number)) known.insert(int(number));
      else if (!entry.empty())
        warning(name, f->line(), quoted(entry) + " does not begin with an error number (a message cut at a comma "
                                 "must stand between double quotes)");
      // Runs for an entry without a number as well, so one line can give two warnings.
      check_glyphs(entry, "the message " + quoted(entry), name, f->line());
    } while (!f->at_end());
  } catch (const ReadFailure& e) {
    report_failure(name, e, "an entry");
  }
  // Also reached after a read failure, and then judged by the entries read up to that point.
  std::string missing;
  int count = 0;
  // Gathers the missing numbers into a single warning for the whole file instead of one for each
  // number.
  for (int number : kRaisedErrors)
    if (!known.count(number)) {
      missing += std::string(count ? ", " : "") + std::to_string(number) + " (" + vesk::standard_error_text(number) + ")";
      ++count;
    }
  if (count)
    warning(name, 0,
            "has no entry for " + std::string(count == 1 ? "error " : "errors ") + missing +
                ": when such an error strikes, the error trap shows \"An unkown error has occurred.\" and its code "
                "instead of a message, waits for a key and starts the desktop again, as for any error");
}

std::pair<int, int> DeskChecker::check_icon(const Bytes& name, const std::string& referrer, int referrer_line) {
  auto f = open(name, referrer, referrer_line, "the icon file");
  if (!f) return {0, 0};
  // A repeated icon gets its remembered size. One that failed or draws nothing has no entry, and
  // the lookup then creates one of 0, 0, the same answer as the first time.
  if (!icons_checked_.insert(f->host_path()).second) return icon_sizes_[f->host_path()];
  int32_t read = 0, count = 0;
  try {
    const int32_t w = f->number();
    const int32_t h = f->number();
    if (w <= 0 || h <= 0) return {0, 0};  // draws nothing, reads nothing more
    // Both sizes come from 16-bit numbers, so the product is at most 32767 * 32767 = 1073676289
    // and fits in 32 bits.
    count = w * h;
    for (; read < count; ++read) f->number();
    // Stored only once all the colour numbers have been read, so a broken icon never passes on a
    // size.
    icon_sizes_[f->host_path()] = {w, h};
    return {w, h};
  } catch (const ReadFailure& e) {
    // `count` is still 0 while the size itself is being read, which tells the two cases apart. A
    // 16 by 16 icon that ends after 200 colours is reported as 200 of 256.
    if (e.error == vesk::err::kInputPastEnd && count > 0)
      error(name, e.line, "holds " + std::to_string(read) + " of the " + std::to_string(count) +
                              " colour numbers that its size asks for: " + error_text(e.error));
    else report_failure(name, e, read < count ? "colour number " + std::to_string(read + 1) : "the width and height");
  }
  return {0, 0};
}

void DeskChecker::check_font(const Bytes& font_name, const std::string& referrer, int referrer_line) {
  Bytes name = font_name;
  // A name without a dot gets the font extension: "mssans" becomes "fonts\mssans.fnt", while "a.b"
  // keeps its own ending. font_metrics() completes names in the same way, so both look at the same
  // file.
  if (name.find('.') == Bytes::npos) name += ".fnt";
  name = "fonts\\" + name;
  // Faults of a font named in a file are put where the name stands, and the prefix then tells
  // which font is meant.
  const std::string where = referrer.empty() ? name : referrer;
  const int line = referrer.empty() ? 0 : referrer_line;
  const std::string prefix = referrer.empty() ? "" : "the font " + quoted(font_name) + " (" + name + ") ";
  const std::string effect = referrer.empty() ? ": the desktop's own texts are not drawn" : ": the text is not drawn";
  try {
    const vesk::Disk::Resolved r = machine_->disk().resolve_file(name);
    // Once per font file: the first text that names it shows what is wrong with it.
    if (!fonts_checked_.insert(r.host_path).second) return;
    if (!r.exists) {
      error(where, line, prefix + "is missing" + effect);
      return;
    }
    // Its kind first: a FIFO or a device would never end a read, and the desktop refuses them.
    if (!r.regular) {
      error(where, line, prefix + "is no plain file: the desktop stops on it with " +
                             error_text(vesk::err::kPathFileAccessError));
      return;
    }
    std::ifstream in(r.host_path, std::ios::binary);
    std::array<char, 2> signature{};
    in.read(signature.data(), 2);
    // A one-byte file is not empty but cannot hold the signature, so its length is tested before
    // the two bytes are compared.
    if (in.gcount() == 0) error(where, line, prefix + "is empty, and the desktop deletes it" + effect);
    else if (in.gcount() < 2 || signature[0] != 0 || signature[1] != 1)
      error(where, line, prefix + "is no font file (it does not begin with 00h 01h)" + effect);
  } catch (const vesk::RuntimeError& e) {
    error(where, line, prefix + open_failure(e.number()) + effect);
  }
}

// The advances and the line height of a font, read from its glyph records; unusable when the
// font is missing or no font file (which check_font reports).
const DeskChecker::FontMetrics& DeskChecker::font_metrics(const Bytes& font_name) {
  auto known = fonts_.find(font_name);
  if (known != fonts_.end()) return known->second;
  // The entry is made before the file is read, so a font that fails stays known as unusable and is
  // not tried again. The reference, like those handed out earlier, stays valid as the map grows.
  FontMetrics& m = fonts_[font_name];
  Bytes name = font_name;
  if (name.find('.') == Bytes::npos) name += ".fnt";
  try {
    const vesk::Disk::Resolved r = machine_->disk().resolve_file("fonts\\" + name);
    if (!r.exists || !r.regular) return m;
    std::ifstream in(r.host_path, std::ios::binary);
    // Filled with zeros to the full size of the glyph table, so a file that ends early still gives
    // every record eight bytes to decode; only the two signature bytes have to be present.
    std::string head(2 + vesk::kGlyphRecordBytes * vesk::kGlyphCount, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    if (in.gcount() < 2 || head[0] != 0 || head[1] != 1) return m;
    m.advance.resize(vesk::kGlyphCount);
    for (int g = 0; g < vesk::kGlyphCount; ++g) {
      // The records follow the two signature bytes, so record g begins at 2 + g times the record
      // size.
      const vesk::GlyphRecord rec = vesk::decode_record(head.substr(size_t(2 + vesk::kGlyphRecordBytes * g), 8));
      m.advance[size_t(g)] = rec.advance;
      // The line height is not a field of the file's head but the height of one particular glyph.
      if (g == vesk::kGlyphLineHeight) m.line_height = rec.height;
    }
    // Set last, so an error raised while decoding leaves the font unusable even though some
    // advances are filled in.
    m.usable = true;
  } catch (const vesk::RuntimeError&) {
  }
  return m;
}

void DeskChecker::check_glyphs(const Bytes& text, const std::string& what, const std::string& file, int line) {
  std::string bytes;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = uint8_t(text[i]);
    if (c == '$') {  // an escape takes the next character along, drawn or not
      // Together with the loop's own step this passes two characters. A '$' at the very end just
      // moves the index past the text and ends the loop.
      ++i;
      continue;
    }
    if (c == vesk::kLineBreak || vesk::glyph_for(c) != vesk::kGlyphOther) continue;
    // Every such byte is counted but only the first four are spelled out: six of them give the
    // number 6, four codes and " ...". Repeats are counted and listed again.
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
  std::string sides;
  // Collects the sides in a fixed order into one text, so a shape that sticks out at two corners
  // still gives a single warning.
  auto side = [&](bool out, const char* name) {
    if (out) sides += (sides.empty() ? "" : ", ") + std::string(name);
  };
  side(left < 0, "left");
  side(top < 0, "top");
  // The right and bottom edges belong to the client area: with client.right at 99, a right of 99
  // fits and 100 is reported.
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
