// Fuzzing drawtext over arbitrary font files and texts. Input: 1 byte text length (up to 31),
// 2 bytes x, 2 bytes y, 1 byte colour, 1 byte style, the text, then the font file's bytes.
// Run-time errors are the routine's way to refuse; anything else, or a crash, is a fault.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "state/desktop_state.h"
#include "draw/drawtext.h"
#include "common/scratch_desk.h"

namespace {


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tools::ScratchDesk desk({"fonts"});
  static const bool ready = (desk.machine->setscreen(12), true);
  (void)ready;
  if (size < 7) return 0;
  const size_t text_length = data[0] & 31;
  if (size < 7 + text_length) return 0;
  int16_t x = int16_t(data[1] | data[2] << 8), y = int16_t(data[3] | data[4] << 8);
  // x and y near the screen most of the time, so that glyphs are seen and clipped.
  if (!(data[0] & 0x80)) x = int16_t(x % 700 - 30), y = int16_t(y % 520 - 20);
  int16_t colour = int16_t(int8_t(data[5])), style = int16_t(data[6] & 7);
  vesk::Bytes text(reinterpret_cast<const char*>(data + 7), text_length);
  desk.write("fonts/f.fnt", data + 7 + text_length, size - 7 - text_length);
  vesk::Bytes font = "f";
  const int16_t style_at_entry = style;
  try {
    vesk::drawtext(text, x, y, colour, font, style);
    if (style != style_at_entry) abort();  // a call that ends normally gives the style back
  } catch (const vesk::RuntimeError&) {
  }
  vesk::pc().closealltext();
  if (vesk::pc().freefile() != 1) abort();
  return 0;
}
