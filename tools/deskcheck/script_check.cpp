// Window files: the header as the start-up reads it, then the script as a drawing pass reads
// it, every command word taking its argument items and every control line its command part.
#include <algorithm>
#include <array>
#include <vector>

#include "desk_checker.h"
#include "draw/text_escapes.h"
#include "host/screen_modes.h"
#include "machine/runtime_error.h"

namespace deskcheck {
namespace {

using vesk::Bytes;

// Both ends are valid numbers. The message in button_range_problem spells the range out as 0-50
// and has to change with these.
constexpr int kFirstButton = 0, kLastButton = 50;

// Where the parts of a control line stand. In "Controldown 07,Beep" the word takes positions 1 to
// 11, the number 13 and 14, the comma 15, and the command part starts at 16.
struct ControlWord {
  const char* word;
  size_t length, number_at, command_at;  // positions counted from 1
};
constexpr ControlWord kControldown{"Controldown", 11, 13, 16};
constexpr ControlWord kControlup{"Controlup", 9, 11, 14};

// Only the beginning has to match, case included, so whatever stands behind the word does not keep
// an item from being a control line.
bool starts_with(const Bytes& text, const ControlWord& c) {
  return text.size() >= c.length && text.compare(0, c.length, c.word) == 0;
}
const ControlWord* control_word(const Bytes& text) {
  if (starts_with(text, kControldown)) return &kControldown;
  if (starts_with(text, kControlup)) return &kControlup;
  return nullptr;
}

// Counts positions from 1, so start must be at least 1. A start behind the end gives an empty
// text, where substr would throw; a count that is too large gives what is left. From "Controldown
// 07,Beep", start 13 and count 2 give "07".
Bytes mid(const Bytes& text, size_t start, size_t count) {
  if (start > text.size()) return Bytes();
  return text.substr(start - 1, count);
}

// The argument items of each command word, in order: 'n' a number, 't' a text.
struct CommandWord {
  // The length of items is the number of arguments, and names runs parallel to it. Names behind
  // that length are never read, which is why those of Beep can stay null.
  const char* word;
  const char* items;
  std::array<const char*, 6> names;
};
// check_script picks arguments by their index here, such as t[4] for the font of Text, so a change
// of order has to be made there as well.
constexpr std::array<CommandWord, 4> kCommandWords = {{
    {"Beep", "", {}},
    {"Text", "tnnnt", {"text", "x", "y", "colour", "font", "" }},
    {"Showvesk", "tnn", {"icon file", "x", "y", "", "", ""}},
    {"Button", "ntnnnn", {"number", "caption", "x1", "y1", "x2", "y2"}},
}};

// The whole item must match, case included: "text" or "Text " with a space behind it is no command
// word.
const CommandWord* command_word(const Bytes& text) {
  for (const CommandWord& c : kCommandWords)
    if (text == c.word) return &c;
  return nullptr;
}

std::string quoted(const Bytes& text) { return "\"" + text + "\""; }

std::string error_text(int number) {
  return "error " + std::to_string(number) + " (" + vesk::standard_error_text(number) + ")";
}

// The command or control word that an item was probably meant to be: the same letters in
// another case, or a word one or two letters away. Empty when none is near.
std::string meant_word(const Bytes& item) {
  static constexpr const char* kWords[] = {"Beep", "Text", "Showvesk", "Button", "Controldown", "Controlup"};
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
  };
  // A control line is a word and its button number: compare the word.
  const Bytes word = lower(item.substr(0, item.find(' ')));
  // A word that differs only in case is settled before any distance is counted, so a
  // nearer-looking word earlier in the list cannot take its place.
  for (const char* w : kWords)
    if (word == lower(w)) return w;
  // Two edits are too much for so short a word: "te" would already reach "Text" with two added
  // letters.
  if (word.size() < 3) return "";
  for (const char* w : kWords) {
    // Levenshtein distance, at most two edits apart.
    const std::string t = lower(w);
    // row[j] is the number of edits that turn the letters of word taken so far into the first j
    // letters of t. One row is enough, as each pass overwrites it from left to right.
    std::vector<size_t> row(t.size() + 1);
    for (size_t j = 0; j <= t.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= word.size(); ++i) {
      size_t diagonal = row[0];
      row[0] = i;
      for (size_t j = 1; j <= t.size(); ++j) {
        // Kept before it is overwritten, since the next column needs it as its diagonal.
        const size_t above = row[j];
        // The three choices are to drop a letter of word, to add one of t, or to keep or replace
        // one. Two swapped letters cost two edits, so "Showvsek" still finds "Showvesk".
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (word[i - 1] == t[j - 1] ? 0 : 1)});
        diagonal = above;
      }
    }
    // The first word in list order within two edits is taken, without a search for a nearer one.
    if (row[t.size()] <= 2) return w;
  }
  return "";
}

// Keeps numbers and empty items, which are mostly leftover arguments, from being reported as
// unknown words.
bool looks_like_a_word(const Bytes& item) {
  return !item.empty() && ((item[0] >= 'A' && item[0] <= 'Z') || (item[0] >= 'a' && item[0] <= 'z'));
}

// An empty result means that the number is in range; callers test for that.
std::string button_range_problem(int n) {
  if (n >= kFirstButton && n <= kLastButton) return "";
  return "button number " + std::to_string(n) + " lies outside 0-50: " + error_text(vesk::err::kSubscriptOutOfRange);
}

}  // namespace

// Reads the five header items for their own checks and works out the client area from the corners.
// check_script then opens the file anew and starts at its first item. A header that cannot be read
// in full ends the check here, as there is no area to measure the script against.
void DeskChecker::check_window(const Bytes& name, const std::string& referrer, int referrer_line) {
  ClientArea client;
  {
    auto header = open(name, referrer, referrer_line, "the window file");
    if (!header) return;
    static constexpr const char* kHeader[5] = {"the left side x1", "the top y1", "the right side x2",
                                               "the bottom y2", "the title"};
    // Declared outside the try so that the handler can name the item that failed. It moves on only
    // after a successful read: a file that ends after three numbers leaves it at 3, "the bottom
    // y2", and after the fourth number it stands at 4, the title.
    int item = 0;
    try {
      int16_t corner[4] = {};
      for (; item < 4; ++item) corner[item] = header->number();
      const Bytes title = header->text();
      const int line = header->line();
      // The script is read from the top of the file, header included, so a title that matches a
      // word acts like any other item.
      if (command_word(title))
        warning(name, line, "the title " + quoted(title) + " is a command word: each redraw of the window runs it");
      else if (const ControlWord* c = control_word(title))
        warning(name, line, "the title " + quoted(title) + " begins with " + c->word +
                                ": it is taken as a control line on every pass");
      check_glyphs(title, "the title " + quoted(title), name, line);
      const int x1 = corner[0], y1 = corner[1], x2 = corner[2], y2 = corner[3];
      if (x1 < 0 || y1 < 0 || x2 > vesk::kDesktopRight || y2 > vesk::kDesktopBottom)
        warning(name, line, "the window (" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" + std::to_string(x2) +
                                ", " + std::to_string(y2) + ") reaches outside the screen (0, 0)-(639, 479)");
      // The client area's fill runs from (x1 + 2, y1 + 20) to (x2 - 2, y2 - 2).
      client.right = x2 - x1 - 4;
      // Both values are the last valid coordinate counted from 0, not a size. A window from (100,
      // 50) to (300, 200) is filled from (102, 70) to (298, 198), which gives right 196 and bottom
      // 128.
      client.bottom = y2 - y1 - 22;
    } catch (const ReadFailure& e) {
      report_failure(name, e, kHeader[item] + std::string(" of the window header"));
      return;
    }
  }
  check_script(name, client);
}

// Takes the file as one run of items. The inner loop consumes a command word with its arguments,
// replaces a control line by its command part and looks again, or leaves the item. A failed read
// ends the check of this file, and what then names the item being read.
void DeskChecker::check_script(const Bytes& name, const ClientArea& client) {
  auto f = open(name);
  if (!f) return;
  std::string what = "the next item";
  constexpr int kHeaderItems = 5;
  int items_read = 0, last_line = 0;
  try {
    while (!f->at_end()) {
      what = "the next item (spaces behind the last line end read as one more item)";
      Bytes item = f->text();
      const int line = f->line();
      // Arguments move last_line on too, so an item left over behind a command's last argument
      // does not count as starting a line.
      const bool starts_line = line != last_line;
      last_line = line;
      // Being in the header only silences the warnings about unknown words; command and control
      // words there are handled as anywhere else.
      const bool in_header = ++items_read <= kHeaderItems;
      // A firing control line becomes its command part and is looked at again, as the
      // interpreter does; a drawing pass takes every command word's arguments.
      for (;;) {
        if (const CommandWord* c = command_word(item)) {
          const std::string items = c->items;
          // All three have one slot for each argument, so an index means the same argument in
          // each; the slot of the other kind stays 0 or empty.
          std::vector<int> n(items.size());
          std::vector<Bytes> t(items.size());
          std::vector<int> at(items.size());
          for (size_t i = 0; i < items.size(); ++i) {
            // Set before the read, for the handler: a Text that ends after three arguments is
            // reported at "the colour".
            what = std::string("the ") + c->names[i] + " of \"" + c->word + "\" (it takes " +
                   std::to_string(items.size()) + " items)";
            if (items[i] == 'n') {
              n[i] = f->number();
            } else {
              t[i] = f->text();
              // Passes that do not draw read the arguments as items of their own.
              if (const ControlWord* cw = control_word(t[i]))
                warning(name, f->line(), std::string("the ") + c->names[i] + " " + quoted(t[i]) + " of \"" + c->word +
                                             "\" begins with " + cw->word +
                                             ": on passes that do not draw it is taken as a control line");
            }
            at[i] = f->line();
            last_line = f->line();
          }
          // The checks wait until all arguments are read, so a command cut short by the end of the
          // file gives only the read failure.
          const std::string word = c->word;
          if (word == "Text") {
            check_font(t[4], name, at[4]);
            check_glyphs(t[0], "the text " + quoted(t[0]), name, at[0]);
            const FontMetrics& m = font_metrics(t[4]);
            if (m.usable) {
              struct Measure {
                const FontMetrics& m;
                int line = 0, widest = 0, lines = 1;
                void on_line_break() {
                  widest = std::max(widest, line);
                  line = 0;
                  ++lines;
                }
                void on_glyph(int g) { line += m.advance[size_t(g)]; }
                void on_toggle(int) {}
                void on_colour(const Bytes&) {}
              } measure{m};
              vesk::walk_text(t[0], measure);
              measure.widest = std::max(measure.widest, measure.line);
              // A text without width covers no pixel, and its right edge would come out left of
              // its start.
              if (measure.widest > 0)
                check_inside(client, n[1], n[2], n[1] + measure.widest - 1, n[2] + measure.lines * m.line_height - 1,
                             "the text " + quoted(t[0]), name, at[0]);
            }
          } else if (word == "Showvesk") {
            const auto [w, h] = check_icon(t[0], name, at[0]);
            // An icon at (x, y) covers x + 1 to x + w and y + 1 to y + h.
            if (w > 0 && h > 0)
              check_inside(client, n[1] + 1, n[2] + 1, n[1] + w, n[2] + h, "the icon " + t[0], name, at[0]);
          } else if (word == "Button") {
            const std::string problem = button_range_problem(n[0]);
            // A number out of range does not stop the checks of the caption and the box.
            if (!problem.empty()) error(name, at[0], problem);
            check_glyphs(t[1], "the caption " + quoted(t[1]), name, at[1]);
            check_inside(client, n[2], n[3], n[4], n[5], "the button " + std::to_string(n[0]) + " " + quoted(t[1]),
                         name, at[0]);
          }
          break;
        }
        const ControlWord* c = control_word(item);
        if (!c) {
          // Anything else is skipped by the desktop. Only a word at the start of its line is
          // named: what follows it on the line goes with it.
          if (!in_header && starts_line) {
            const std::string meant = meant_word(item);
            if (!meant.empty())
              warning(name, line, quoted(item) + " is no command word (did you mean " + quoted(meant) +
                                      "? case counts): the desktop skips it and reads its items as items of their own");
            else if (looks_like_a_word(item))
              warning(name, line, quoted(item) + " is no command word (they are Beep, Text, Showvesk, Button, "
                                  "Controldown and Controlup): the desktop skips it and the items behind it");
          }
          break;
        }
        const int number = vesk::roundint(vesk::textvalue(mid(item, c->number_at, 2)));
        const std::string problem = button_range_problem(number);
        if (!problem.empty()) error(name, line, problem);
        const size_t comma = item.find(',');
        // The command part starts at a fixed position, but its length is the count of bytes behind
        // the first comma. Without a comma the count is the whole item, so everything from
        // command_at on is taken.
        const size_t after_comma = comma == Bytes::npos ? item.size() : item.size() - (comma + 1);
        const Bytes command = mid(item, c->command_at, after_comma);
        if (comma == Bytes::npos && command.empty()) {
          warning(name, line, "the control line " + quoted(item) +
                                  " stands alone: a comma cut off its command part; write the whole line between double quotes");
          break;
        }
        // comma counts from 0 and number_at from 1, so equality means the position right behind
        // the first digit. In "Controldown 7,Beep" both are 13, and the command part from position
        // 16 is "eep".
        if (comma == c->number_at) {  // the comma stands in the number's second place
          warning(name, line, "the control line " + quoted(item) +
                                  " has a one-digit button number before the comma, so its command part loses its first letter; write 0" +
                                  item.substr(c->number_at - 1, 1) + " or a space before the digit");
          break;
        }
        if (command.empty()) {
          warning(name, line, "the control line " + quoted(item) + " has no command after its comma");
          break;
        }
        if (!command_word(command) && !control_word(command)) {
          const std::string meant = meant_word(command);
          warning(name, line, "the command part " + quoted(command) + " of the control line is no command word" +
                                  (meant.empty() ? "" : " (did you mean " + quoted(meant) + "? case counts)"));
          break;
        }
        // The loop ends, because each command part is at least 13 bytes shorter than its control
        // line. "Controldown 01,Controlup 02,Beep" becomes "Controlup 02,Beep" and then "Beep".
        item = command;
      }
    }
  } catch (const ReadFailure& e) {
    report_failure(name, e, what);
  } catch (const vesk::RuntimeError& e) {
    // DeskFile turns its own read errors into ReadFailure, so an error that arrives here comes
    // from another call in the loop.
    error(name, f->line(), error_text(e.number()));
  }
}

}  // namespace deskcheck
