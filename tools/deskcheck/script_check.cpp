// Window files: the header as the start-up reads it, then the script as a drawing pass reads
// it, walked over the desktop's own table of script words: every command word takes its
// argument items in the kinds the table gives, every control line its command part by the
// table's rule.
#include <algorithm>
#include <vector>

#include "desk_checker.h"
#include "draw/frame_geometry.h"
#include "draw/text_escapes.h"
#include "draw/text_painter.h"
#include "machine/screen_modes.h"
#include "machine/runtime_error.h"
#include "report_text.h"
#include "state/desktop_state.h"
#include "state/screen_layout.h"

namespace deskcheck {
namespace {

using vesk::Bytes;
using vesk::CommandWord;
using vesk::ControlWord;

// Every word of the table, command words first, as the messages list them.
std::vector<std::string> script_words() {
  std::vector<std::string> words;
  for (const CommandWord& c : vesk::kCommandWords) words.emplace_back(c.word);
  for (const ControlWord& c : vesk::kControlWords) words.emplace_back(c.word);
  return words;
}

std::string word_list() {
  const std::vector<std::string> words = script_words();
  std::string list;
  for (size_t i = 0; i < words.size(); ++i)
    list += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return list;
}

size_t edit_distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The script word that an item was probably meant to be: the same letters in another case, or
// a word one or two letters away. Empty when none is near.
std::string meant_word(const Bytes& item) {
  // A control line is a word and its button number: compare the word.
  const std::string word = lower(item.substr(0, item.find(' ')));
  const std::vector<std::string> words = script_words();
  for (const std::string& w : words)
    if (word == lower(w)) return w;
  if (word.size() < 3) return "";
  for (const std::string& w : words)
    if (edit_distance(word, lower(w)) <= 2) return w;
  return "";
}

// Keeps numbers and empty items, which are mostly leftover arguments, from being reported as
// unknown words.
bool looks_like_a_word(const Bytes& item) {
  return !item.empty() && ((item[0] >= 'A' && item[0] <= 'Z') || (item[0] >= 'a' && item[0] <= 'z'));
}

// What a number item reads as a number: its first character after spaces is one a number
// can begin with.
bool begins_a_number(const std::string& text) {
  const size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return false;
  const char c = text[at];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == '&';
}

std::string button_range_problem(int n) {
  if (n >= 0 && n <= vesk::kLastButton) return "";
  return "button number " + std::to_string(n) + " lies outside 0-" + std::to_string(vesk::kLastButton) + ": " +
         error_text(vesk::err::kSubscriptOutOfRange);
}

}  // namespace

void DeskChecker::check_window(const Bytes& name, const std::string& referrer, int referrer_line) {
  ClientArea client;
  {
    auto header = open(name, referrer, referrer_line, "the window file");
    if (!header) return;
    static constexpr const char* kHeader[5] = {"the left side x1", "the top y1", "the right side x2",
                                               "the bottom y2", "the title"};
    int item = 0;
    try {
      int16_t corner[4] = {};
      for (; item < 4; ++item) corner[item] = header->number();
      const Bytes title = header->text();
      const int line = header->line();
      if (vesk::find_command_word(title))
        warning(name, line, "the title " + quote(title) + " is a command word: each redraw of the window runs it");
      else if (const ControlWord* c = vesk::find_control_word(title))
        warning(name, line, "the title " + quote(title) + " begins with " + c->word +
                                ": it is taken as a control line on every pass");
      check_cut_text(*header, "the title " + quote(title), false, name, line);
      check_glyphs(title, "the title " + quote(title), name, line);
      const int x1 = corner[0], y1 = corner[1], x2 = corner[2], y2 = corner[3];
      if (x1 < 0 || y1 < 0 || x2 > vesk::kDesktopRight || y2 > vesk::kDesktopBottom)
        warning(name, line, "the window (" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" + std::to_string(x2) +
                                ", " + std::to_string(y2) + ") reaches outside the screen (0, 0)-(" +
                                std::to_string(vesk::kDesktopRight) + ", " + std::to_string(vesk::kDesktopBottom) + ")");
      else if (y2 > vesk::layout::kLowestRowAboveBar)
        warning(name, line, "the window's bottom row " + std::to_string(y2) + " lies below row " +
                                std::to_string(vesk::layout::kLowestRowAboveBar) +
                                ", the lowest the desktop gives windows: its frame is drawn over the app bar, and the "
                                "first grab of its title bar, or the app bar coming back, moves it up by " +
                                std::to_string(y2 - vesk::layout::kLowestRowAboveBar) + " rows");
      // The client area's fill runs from the client origin to the frame's inset at the
      // right and the bottom.
      client.right = (x2 - vesk::frame::kInset) - (x1 + vesk::frame::kClientLeft);
      client.bottom = (y2 - vesk::frame::kInset) - (y1 + vesk::frame::kClientTop);
    } catch (const ReadFailure& e) {
      walk_cut_ = true;
      report_failure(name, e, kHeader[item] + std::string(" of the window header"));
      return;
    }
  }
  check_script(name, client);
}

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
      const bool starts_line = line != last_line;
      last_line = line;
      const bool in_header = ++items_read <= kHeaderItems;
      // A firing control line becomes its command part and is looked at again, as the
      // interpreter does; a drawing pass takes every command word's arguments.
      while (!item.empty()) {
        if (const CommandWord* c = vesk::find_command_word(item)) {
          Arguments a;
          // Behind a text that a comma cut, every argument is shifted: the cut is the fault.
          const bool cut_text = read_arguments(*c, *f, name, what, a);
          last_line = f->line();
          if (!cut_text) check_command(*c, a, name, client);
          break;
        }
        if (const ControlWord* c = vesk::find_control_word(item)) {
          item = check_control_line(*c, item, name, line);
          continue;
        }
        // Anything else is skipped by the desktop. Only a word at the start of its line is
        // named: what follows it on the line goes with it.
        if (!in_header && starts_line) check_other_item(item, name, line);
        break;
      }
    }
  } catch (const ReadFailure& e) {
    walk_cut_ = true;
    report_failure(name, e, what);
  } catch (const vesk::RuntimeError& e) {
    walk_cut_ = true;
    error(name, f->line(), error_text(e.number()));
  }
}

bool DeskChecker::read_arguments(const CommandWord& c, DeskFile& f, const Bytes& name, std::string& what,
                                 Arguments& a) {
  bool cut_text = false;
  for (size_t i = 0; i < c.argument_count; ++i) {
    const vesk::ScriptArgument& arg = c.arguments[i];
    what = std::string("the ") + arg.name + " of \"" + c.word + "\" (it takes " + std::to_string(c.argument_count) +
           " items)";
    if (arg.kind == vesk::ArgumentKind::kNumber) {
      a.number[i] = f.number();
      a.line[i] = f.line();
      continue;
    }
    a.text[i] = f.text();
    a.line[i] = f.line();
    const std::string argument = std::string("the ") + arg.name + " " + quote(a.text[i]) + " of \"" + c.word + "\"";
    // Passes that do not draw read the arguments as items of their own.
    if (const ControlWord* cw = vesk::find_control_word(a.text[i]))
      warning(name, a.line[i], argument + " begins with " + cw->word + ": on passes that do not draw it is taken as a control line");
    const bool number_follows = i + 1 < c.argument_count && c.arguments[i + 1].kind == vesk::ArgumentKind::kNumber;
    if (!cut_text) cut_text = check_cut_text(f, argument, number_follows, name, a.line[i]);
  }
  return cut_text;
}

void DeskChecker::check_command(const CommandWord& c, const Arguments& a, const Bytes& name, const ClientArea& client) {
  switch (c.id) {
    case vesk::CommandWordId::kBeep: break;
    case vesk::CommandWordId::kText: check_text_command(a, name, client); break;
    case vesk::CommandWordId::kShowvesk: {
      const auto [w, h] = check_icon(a.text[0], name, a.line[0]);
      // An icon at (x, y) covers x + 1 to x + w and y + 1 to y + h.
      if (w > 0 && h > 0)
        check_inside(client, a.number[1] + 1, a.number[2] + 1, a.number[1] + w, a.number[2] + h,
                     "the icon " + cut(a.text[0]), name, a.line[0]);
      break;
    }
    case vesk::CommandWordId::kButton: {
      const std::string problem = button_range_problem(a.number[0]);
      if (!problem.empty()) error(name, a.line[0], problem);
      check_glyphs(a.text[1], "the caption " + quote(a.text[1]), name, a.line[1]);
      check_inside(client, a.number[2], a.number[3], a.number[4], a.number[5],
                   "the button " + std::to_string(a.number[0]) + " " + quote(a.text[1]), name, a.line[0]);
      break;
    }
  }
}

void DeskChecker::check_text_command(const Arguments& a, const Bytes& name, const ClientArea& client) {
  const Bytes& text = a.text[0];
  check_font(a.text[4], name, a.line[4]);
  check_glyphs(text, "the text " + quote(text), name, a.line[0]);
  check_colour(a.number[3], "the colour " + std::to_string(a.number[3]) + " of \"Text\"", name, a.line[3]);
  check_escape_colours(text, "the text " + quote(text), name, a.line[0]);
  const FontMetrics& m = font_metrics(a.text[4]);
  if (!m.usable) return;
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
  vesk::walk_text(text, measure);
  measure.widest = std::max(measure.widest, measure.line);
  if (measure.widest > 0)
    check_inside(client, a.number[1], a.number[2], a.number[1] + measure.widest - 1,
                 a.number[2] + measure.lines * m.line_height - 1, "the text " + quote(text), name, a.line[0]);
}

Bytes DeskChecker::check_control_line(const ControlWord& c, const Bytes& item, const Bytes& name, int line) {
  const std::string problem = button_range_problem(vesk::control_button_number(item, c));
  if (!problem.empty()) error(name, line, problem);
  const size_t comma = item.find(',');
  const Bytes command = vesk::control_command_part(item, c);
  // Where the comma must stand: right behind the two characters of the number.
  const size_t comma_at = c.command_at - 1;  // counted from 1
  if (comma == Bytes::npos && command.empty()) {
    warning(name, line, "the control line " + quote(item) +
                            " stands alone: a comma cut off its command part; write the whole line between double quotes");
    return "";
  }
  // comma counts from 0: at number_at it stands in the number's second place.
  if (comma != Bytes::npos && comma == c.number_at) {
    warning(name, line, "the control line " + quote(item) +
                            " has a one-digit button number before the comma, so its command part loses its first letter; write 0" +
                            item.substr(c.number_at - 1, 1) + " or a space before the digit");
    return "";
  }
  if (comma != Bytes::npos && comma + 1 > comma_at &&
      item.find_first_not_of(' ', c.number_at - 1 + vesk::kControlNumberChars) == comma) {
    const size_t spaces = comma + 1 - comma_at;
    warning(name, line, "the control line " + quote(item) + " has " +
                            (spaces == 1 ? "a space" : std::to_string(spaces) + " spaces") +
                            " before its comma: the command part is counted from the comma's place, so it reads " +
                            quote(command) + "; write the comma right behind the button number");
    return "";
  }
  if (command.empty()) {
    warning(name, line, "the control line " + quote(item) + " has no command after its comma");
    return "";
  }
  if (!vesk::find_command_word(command) && !vesk::find_control_word(command)) {
    const std::string meant = meant_word(command);
    warning(name, line, "the command part " + quote(command) + " of the control line is no command word" +
                            (meant.empty() ? "" : " (did you mean " + quote(meant) + "? case counts)"));
    return "";
  }
  return command;
}

void DeskChecker::check_other_item(const Bytes& item, const Bytes& name, int line) {
  const std::string meant = meant_word(item);
  if (!meant.empty())
    warning(name, line, quote(item) + " is no command word (did you mean " + quote(meant) +
                            "? case counts): the desktop skips it and reads its items as items of their own");
  else if (looks_like_a_word(item))
    warning(name, line, quote(item) + " is no command word (they are " + word_list() +
                            "): the desktop skips it and the items behind it");
}

bool DeskChecker::check_cut_text(DeskFile& f, const std::string& what, bool number_follows, const Bytes& name,
                                 int line) {
  const std::string rest = f.after_unquoted_comma();
  if (rest.find_first_not_of(' ') == std::string::npos) return false;
  // Behind a text that a number follows, a comma is where it should end; the text is cut only
  // when what follows is no number.
  if (number_follows && begins_a_number(rest)) return false;
  // The item as the desktop reads it: without the spaces and tabs in front and spaces behind.
  std::string lost = rest.substr(0, rest.find(','));
  lost.erase(0, lost.find_first_not_of(" \t"));
  lost.erase(lost.find_last_not_of(' ') + 1);
  error(name, line, what + " holds a comma and stands without double quotes: the desktop ends it at the comma and reads " +
                        quote(lost) + " as " + (number_follows ? "the next item, a number" : "an item of its own") +
                        "; write it between double quotes");
  return true;
}

void DeskChecker::check_colour(int colour, const std::string& what, const std::string& file, int line) {
  if (colour >= 0 && colour <= 15) return;
  warning(file, line, what + " is no desktop colour (0 to 15): the desktop paints it as colour " +
                          std::to_string(painted_colour(colour)));
}

void DeskChecker::check_escape_colours(const Bytes& text, const std::string& what, const std::string& file, int line) {
  struct Colours {
    std::vector<Bytes> digits;
    void on_line_break() {}
    void on_glyph(int) {}
    void on_toggle(int) {}
    void on_colour(const Bytes& d) { digits.push_back(d); }
  } colours;
  vesk::walk_text(text, colours);
  for (const Bytes& d : colours.digits) {
    try {
      const int colour = vesk::escape_colour(d);
      check_colour(colour, "the escape " + quote("$c" + d) + " in " + what, file, line);
    } catch (const vesk::RuntimeError& e) {
      error(file, line, "the escape " + quote("$c" + d) + " in " + what + " is a colour beyond 32767: drawtext stops on it with " +
                            error_text(e.number()));
    }
  }
}

// The colour that the desktop's screen paints for a colour number, asked of the screen itself.
int DeskChecker::painted_colour(int colour) {
  machine_->setscreen(vesk::kDesktopMode);
  machine_->setpixel(0, 0, colour);
  return machine_->screen().pixel(0, 0);
}

}  // namespace deskcheck
