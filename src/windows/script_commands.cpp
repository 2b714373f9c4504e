// The command words of window scripts. Positions are relative to the window's client origin,
// two pixels right of its left side and twenty below its top, taken where the window stands
// when the command runs.
#include "windows/script_commands.h"

#include "state/desktop_state.h"
#include "draw/drawicon.h"
#include "draw/drawtext.h"
#include "draw/frame_geometry.h"
#include "state/desk_numbers.h"
#include "windows/windows.h"

namespace vesk {
namespace {

constexpr double kBeepHertz = 1000, kBeepTicks = 3;

int16_t client_x(int16_t w, int32_t x) { return to16(desk().winx1[window_slot(w)] + x + frame::kClientLeft); }
int16_t client_y(int16_t w, int32_t y) { return to16(desk().winy1[window_slot(w)] + y + frame::kClientTop); }

void beep() { pc().tone(kBeepHertz, kBeepTicks); }

// Text: the text, x, y, colour and font.
void text(int16_t w) {
  Machine& m = pc();
  const Bytes what = m.readstritem(w);
  const int16_t x = m.readnumitem(w);
  const int16_t y = m.readnumitem(w);
  const int16_t colour = m.readnumitem(w);
  const Bytes font = m.readstritem(w);
  // Always from the left end: a window dragged off the left edge must not have a line of its
  // text centred or right-aligned on the screen because x came out as -1 or -2.
  drawtext_at(what, client_x(w, x), client_y(w, y), colour, font, 0);
}

// Showvesk: the icon bitmap's file, x and y.
void showvesk(int16_t w) {
  Machine& m = pc();
  const Bytes file = m.readstritem(w);
  const int16_t x = m.readnumitem(w);
  const int16_t y = m.readnumitem(w);
  drawicon(file, client_x(w, x), client_y(w, y));
}

// Button: its number, caption and corners. The slot is checked, and every corner computed,
// before anything is stored, so a bad command leaves the table as it was.
void button(int16_t w) {
  Machine& m = pc();
  DesktopState& d = desk();
  const int16_t n = m.readnumitem(w);
  Bytes caption = m.readstritem(w);
  const int16_t x1 = m.readnumitem(w);
  const int16_t y1 = m.readnumitem(w);
  const int16_t x2 = m.readnumitem(w);
  const int16_t y2 = m.readnumitem(w);
  const size_t b = button_slot(n);
  const int16_t left = client_x(w, x1), top = client_y(w, y1);
  const int16_t right = client_x(w, x2), bottom = client_y(w, y2);
  d.btnx1[b] = left;
  d.btny1[b] = top;
  d.btnx2[b] = right;
  d.btny2[b] = bottom;
  d.btnused[b] = 1;
  d.btnowner[b] = w;
  d.btncaption[b] = std::move(caption);
  drawbutton(n);
}

}  // namespace

void run_command_word(const Bytes& item, int16_t w) {
  if (item == "Beep") beep();
  else if (item == "Text") text(w);
  else if (item == "Showvesk") showvesk(w);
  else if (item == "Button") button(w);
}

}  // namespace vesk
