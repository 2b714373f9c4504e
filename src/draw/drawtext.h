#pragma once
// Text in a bitmap font: drawtext(text, x, y, colour, font, style flags). The colour variable
// ends holding the last colour set by an escape; the style variable gets its entry value back.
#include <cstdint>

#include "machine/bytes.h"

namespace vesk {
// The file that a font name names, as drawtext opens it: "mssans" is fonts\mssans.fnt.
Bytes font_file_name(const Bytes& font);
void font_file_name(const Bytes& font, Bytes& name);  // the same into name's storage
void drawtext(Bytes& text, int16_t& x, int16_t& y, int16_t& colour, Bytes& font, int16_t& style);
// For callers with fixed arguments ("mssans", no style flags).
void drawtext(const Bytes& text, int x, int y, int colour, const Bytes& font, int style = 0);
// The same with x always the left end of the lines, never the -1 (centre) and -2 (right) of
// drawtext: for text that follows a frame, whose x1 + 2 is -1 or -2 when the window has been
// dragged partly off the left edge.
void drawtext_at(const Bytes& text, int x, int y, int colour, const Bytes& font, int style = 0);
}  // namespace vesk
