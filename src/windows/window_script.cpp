// runwindow: one reading of a window's script, from the first item of its file to the end.
// Command words paint only while the window's redraw flag is set; control lines run their
// command while a push button is held down ("Controldown") or while it is up ("Controlup")
// and then switch painting on for the rest of the file.
#include "state/desktop_state.h"
#include "windows/script_commands.h"
#include "windows/script_words.h"
#include "state/desk_numbers.h"
#include "windows/windows.h"

namespace vesk {
namespace {

// When the item is a control line whose condition holds, it becomes its command part and the
// answer is true. The button is asked in any case: asking may repaint it.
bool fire_control_line(Bytes& line, int16_t w) {
  // Most items of a script are no control line at all: one byte settles those.
  if (line.empty() || line[0] != kControlLead) return false;
  const ControlWord* control = find_control_word(line);
  if (!control) return false;
  const int16_t held = buttonhit(control_button_number(line, *control));
  const bool fires = control->condition == ControlCondition::kButtonDown ? held == 1
                                                                          : held == 0 && w == desk().activewin;
  if (!fires) return false;
  line = control_command_part(line, *control);
  return true;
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
  Bytes& line = d.winitem[s];
  for (;;) {
    // Suspended while a drag or a redraw of both windows is pending: the file stays open,
    // and the first call after the drop reads it from its first item.
    if (d.dragmode == 1) return;
    // A window that is not repainting only looks for control lines: the items in between
    // would run nothing.
    bool ended = false;
    if (d.winredraw[s] == 1) m.readstritem(w, line);
    else ended = !m.readstritem_seeking(w, kControlLead, line);
    if (!ended) {
      for (;;) {
        if (d.winredraw[s] == 1) run_command_word(line, w);
        if (!fire_control_line(line, w)) break;
        d.winredraw[s] = 1;
      }
      ended = m.textend(w) != 0;
    }
    if (ended) {
      m.closetext(w);
      d.winopen[s] = 0;
      d.winredraw[s] = 0;
      return;
    }
  }
}

}  // namespace vesk
