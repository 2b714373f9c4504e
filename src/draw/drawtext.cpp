// Placeholder until the font renderer lands.
#include "draw/drawtext.h"

namespace vesk {
void drawtext(Bytes&, int16_t&, int16_t&, int16_t&, Bytes&, int16_t&) {}
void drawtext(const Bytes& text, int x, int y, int colour, const Bytes& font, int style) {
  Bytes t = text, f = font;
  int16_t xs = int16_t(x), ys = int16_t(y), c = int16_t(colour), s = int16_t(style);
  drawtext(t, xs, ys, c, f, s);
}
}  // namespace vesk
