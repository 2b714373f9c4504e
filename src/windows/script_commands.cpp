// The command words of window scripts. Positions are relative to the window's client origin,
// two pixels right of its left side and twenty below its top, taken where the window stands
// when the command runs.
#include "windows/script_commands.h"

#include "state/desktop_state.h"
#include "draw/drawicon.h"
#include "draw/drawtext.h"
#include "draw/frame_geometry.h"
#include "state/desk_numbers.h"
#include "windows/script_words.h"
#include "windows/windows.h"

namespace vesk {
namespace {

constexpr double kBeepHertz = 1000, kBeepTicks = 3;

int16_t client_x(int16_t w, int32_t x) { return to16(desk().winx1[window_slot(w)] + x + frame::kClientLeft); }
int16_t client_y(int16_t w, int32_t y) { return to16(desk().winy1[window_slot(w)] + y + frame::kClientTop); }

void beep() { pc().tone(kBeepHertz, kBeepTicks); }

// The argument items of a command word, read in the order and the kinds of its table entry.
struct Arguments {
  std::array<int16_t, kMostArguments> number{};
  std::array<Bytes, kMostArguments> text{};
};

void read_arguments(const CommandWord& c, int16_t w, Arguments& a) {
  Machine& m = pc();
  for (size_t i = 0; i < c.argument_count; ++i) {
    if (c.arguments[i].kind == ArgumentKind::kNumber) a.number[i] = m.readnumitem(w);
    else a.text[i] = m.readstritem(w);
  }
}

// Text: the text, x, y, colour and font.
void text(int16_t w, const Arguments& a) {
  // Always from the left end: a window dragged off the left edge must not have a line of its
  // text centred or right-aligned on the screen because x came out as -1 or -2.
  drawtext_at(a.text[0], client_x(w, a.number[1]), client_y(w, a.number[2]), a.number[3], a.text[4], 0);
}

// Showvesk: the icon bitmap's file, x and y.
void showvesk(int16_t w, const Arguments& a) { drawicon(a.text[0], client_x(w, a.number[1]), client_y(w, a.number[2])); }

// Button: its number, caption and corners. The slot is checked, and every corner computed,
// before anything is stored, so a bad command leaves the table as it was.
void button(int16_t w, Arguments& a) {
  DesktopState& d = desk();
  const int16_t n = a.number[0];
  const size_t b = button_slot(n);
  const int16_t left = client_x(w, a.number[2]), top = client_y(w, a.number[3]);
  const int16_t right = client_x(w, a.number[4]), bottom = client_y(w, a.number[5]);
  d.btnx1[b] = left;
  d.btny1[b] = top;
  d.btnx2[b] = right;
  d.btny2[b] = bottom;
  d.btnused[b] = 1;
  d.btnowner[b] = w;
  d.btncaption[b] = std::move(a.text[1]);
  drawbutton(n);
}

}  // namespace

void run_command_word(const Bytes& item, int16_t w) {
  const CommandWord* c = find_command_word(item);
  if (!c) return;
  Arguments a;
  read_arguments(*c, w, a);
  switch (c->id) {
    case CommandWordId::kBeep: beep(); break;
    case CommandWordId::kText: text(w, a); break;
    case CommandWordId::kShowvesk: showvesk(w, a); break;
    case CommandWordId::kButton: button(w, a); break;
  }
}

}  // namespace vesk
