// runwindow: one reading of a window's script, from the first item of its file to the end.
// Command words paint only while the window's redraw flag is set; control lines run their
// command while a push button is held down ("Controldown") or while it is up ("Controlup")
// and then switch painting on for the rest of the file.
#include "state/desktop_state.h"
#include "windows/script_commands.h"
#include "state/desk_numbers.h"
#include "windows/windows.h"

namespace vesk {
namespace {

// A control line is laid out by character position, counted from 1: the word, a separator
// that nobody looks at, a two-character button number, a comma and the command part.
struct ControlWord {
  const char* word;
  size_t length;
  size_t number_at;
  size_t command_at;
};
constexpr ControlWord kControldown{"Controldown", 11, 13, 16};
constexpr ControlWord kControlup{"Controlup", 9, 11, 14};
constexpr size_t kNumberChars = 2;

// count characters from position start (from 1); positions past the end are simply missing.
Bytes mid(const Bytes& text, size_t start, size_t count) {
  if (start > text.size()) return Bytes();
  return text.substr(start - 1, count);
}

bool starts_with(const Bytes& text, const ControlWord& control) {
  return text.size() >= control.length && text.compare(0, control.length, control.word) == 0;
}

int16_t button_number(const Bytes& line, const ControlWord& control) {
  return roundint(textvalue(mid(line, control.number_at, kNumberChars)));
}

// The command part runs at most as many characters as follow the first comma, so a one-digit
// number written straight before the comma costs the command its first character.
Bytes command_part(const Bytes& line, const ControlWord& control) {
  const size_t comma = line.find(',');
  const size_t after_comma = comma == Bytes::npos ? line.size() : line.size() - (comma + 1);
  return mid(line, control.command_at, after_comma);
}

// When the item is a control line whose condition holds, it becomes its command part and the
// answer is true. The button is asked in any case: asking may repaint it.
bool fire_control_line(Bytes& line, int16_t w) {
  // Both words begin with a "C"; most items of a script are no control line at all.
  if (line.empty() || line[0] != 'C') return false;
  if (starts_with(line, kControldown)) {
    if (buttonhit(button_number(line, kControldown)) == 1) {
      line = command_part(line, kControldown);
      return true;
    }
  }
  if (starts_with(line, kControlup)) {
    if (buttonhit(button_number(line, kControlup)) == 0 && w == desk().activewin) {
      line = command_part(line, kControlup);
      return true;
    }
  }
  return false;
}

}  // namespace

void runwindow(const Bytes& file, int16_t w) {
  Machine& m = pc();
  DesktopState& d = desk();
  const size_t s = window_slot(w);
  if (d.winopen[s] == 0) {
    m.opentext(file, w);
    d.winopen[s] = 1;
  }
  Bytes line;  // one text for every item of the file, so reading one makes nothing new
  for (;;) {
    // Suspended while a drag or a redraw of both windows is pending: the file stays open,
    // and the first call after the drop reads it from its first item.
    if (d.dragmode == 1) return;
    m.readstritem(w, line);
    for (;;) {
      if (d.winredraw[s] == 1) run_command_word(line, w);
      if (!fire_control_line(line, w)) break;
      d.winredraw[s] = 1;
    }
    if (m.textend(w)) {
      m.closetext(w);
      d.winopen[s] = 0;
      d.winredraw[s] = 0;
      return;
    }
  }
}

}  // namespace vesk
