// Window files: the header as the start-up reads it, then the script as a drawing pass reads
// it, every command word taking its argument items and every control line its command part.
#include <array>

#include "desk_checker.h"
#include "machine/runtime_error.h"

namespace deskcheck {
namespace {

using vesk::Bytes;

constexpr int kFirstButton = 0, kLastButton = 50;

struct ControlWord {
  const char* word;
  size_t length, number_at, command_at;  // positions counted from 1
};
constexpr ControlWord kControldown{"Controldown", 11, 13, 16};
constexpr ControlWord kControlup{"Controlup", 9, 11, 14};

bool starts_with(const Bytes& text, const ControlWord& c) {
  return text.size() >= c.length && text.compare(0, c.length, c.word) == 0;
}
const ControlWord* control_word(const Bytes& text) {
  if (starts_with(text, kControldown)) return &kControldown;
  if (starts_with(text, kControlup)) return &kControlup;
  return nullptr;
}

Bytes mid(const Bytes& text, size_t start, size_t count) {
  if (start > text.size()) return Bytes();
  return text.substr(start - 1, count);
}

// The argument items of each command word, in order: 'n' a number, 't' a text.
struct CommandWord {
  const char* word;
  const char* items;
  std::array<const char*, 6> names;
};
constexpr std::array<CommandWord, 4> kCommandWords = {{
    {"Beep", "", {}},
    {"Text", "tnnnt", {"text", "x", "y", "colour", "font", "" }},
    {"Showvesk", "tnn", {"icon file", "x", "y", "", "", ""}},
    {"Button", "ntnnnn", {"number", "caption", "x1", "y1", "x2", "y2"}},
}};

const CommandWord* command_word(const Bytes& text) {
  for (const CommandWord& c : kCommandWords)
    if (text == c.word) return &c;
  return nullptr;
}

std::string quoted(const Bytes& text) { return "\"" + text + "\""; }

std::string error_text(int number) {
  return "error " + std::to_string(number) + " (" + vesk::standard_error_text(number) + ")";
}

std::string button_range_problem(int n) {
  if (n >= kFirstButton && n <= kLastButton) return "";
  return "button number " + std::to_string(n) + " lies outside 0-50: " + error_text(vesk::err::kSubscriptOutOfRange);
}

}  // namespace

void DeskChecker::check_window(const Bytes& name, const std::string& referrer, int referrer_line) {
  {
    auto header = open(name, referrer, referrer_line, "the window file");
    if (!header) return;
    static constexpr const char* kHeader[5] = {"the left side x1", "the top y1", "the right side x2",
                                               "the bottom y2", "the title"};
    int item = 0;
    try {
      for (; item < 4; ++item) header->number();
      const Bytes title = header->text();
      if (command_word(title))
        report(name, header->line(), "the title " + quoted(title) +
                                         " is a command word: each redraw of the window runs it");
      else if (const ControlWord* c = control_word(title))
        report(name, header->line(), "the title " + quoted(title) + " begins with " + c->word +
                                         ": it is taken as a control line on every pass");
    } catch (const ReadFailure& e) {
      report_failure(name, e, kHeader[item] + std::string(" of the window header"));
      return;
    }
  }

  auto f = open(name);
  if (!f) return;
  std::string what = "the next item";
  try {
    while (!f->at_end()) {
      what = "the next item (spaces behind the last line end read as one more item)";
      Bytes item = f->text();
      const int line = f->line();
      // A firing control line becomes its command part and is looked at again, as the
      // interpreter does; a drawing pass takes every command word's arguments.
      for (;;) {
        if (const CommandWord* c = command_word(item)) {
          const std::string items = c->items;
          for (size_t i = 0; i < items.size(); ++i) {
            what = std::string("the ") + c->names[i] + " of \"" + c->word + "\" (it takes " +
                   std::to_string(items.size()) + " items)";
            if (items[i] == 'n') {
              const int16_t n = f->number();
              if (c->word == std::string("Button") && i == 0) {
                const std::string problem = button_range_problem(n);
                if (!problem.empty()) report(name, f->line(), problem);
              }
            } else {
              const Bytes t = f->text();
              // Passes that do not draw read the arguments as items of their own.
              if (const ControlWord* cw = control_word(t))
                report(name, f->line(), std::string("the ") + c->names[i] + " " + quoted(t) + " of \"" + c->word +
                                            "\" begins with " + cw->word +
                                            ": on passes that do not draw it is taken as a control line");
              if (c->word == std::string("Text") && i == 4) check_font(t, name, f->line());
              if (c->word == std::string("Showvesk") && i == 0) check_icon(t, name, f->line());
            }
          }
          break;
        }
        const ControlWord* c = control_word(item);
        if (!c) break;
        const int n = vesk::roundint(vesk::textvalue(mid(item, c->number_at, 2)));
        const std::string problem = button_range_problem(n);
        if (!problem.empty()) report(name, line, problem);
        const size_t comma = item.find(',');
        const size_t after_comma = comma == Bytes::npos ? item.size() : item.size() - (comma + 1);
        const Bytes command = mid(item, c->command_at, after_comma);
        if (comma == Bytes::npos && command.empty()) {
          report(name, line, "the control line " + quoted(item) +
                                 " stands alone: a comma cut off its command part; write the whole line between double quotes");
          break;
        }
        if (comma == c->number_at) {  // the comma stands in the number's second place
          report(name, line, "the control line " + quoted(item) +
                                 " has a one-digit button number before the comma, so its command part loses its first letter; write 0" +
                                 item.substr(c->number_at - 1, 1) + " or a space before the digit");
          break;
        }
        if (command.empty()) {
          report(name, line, "the control line " + quoted(item) + " has no command after its comma");
          break;
        }
        if (!command_word(command) && !control_word(command)) {
          report(name, line, "the command part " + quoted(command) + " of the control line is no command word");
          break;
        }
        item = command;
      }
    }
  } catch (const ReadFailure& e) {
    report_failure(name, e, what);
  } catch (const vesk::RuntimeError& e) {
    report(name, f->line(), error_text(e.number()));
  }
}

}  // namespace deskcheck
