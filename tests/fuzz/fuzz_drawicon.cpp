// Fuzzing drawicon over arbitrary icon files. Input: 2 bytes x, 2 bytes y, then the file's
// bytes. Every read consumes file bytes, so the file's size bounds the work; run-time errors
// (62 at the end, 6 for a big number) are the routine's refusals.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "state/desktop_state.h"
#include "draw/drawicon.h"
#include "common/scratch_desk.h"

namespace {


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tools::ScratchDesk desk;
  static const bool ready = (desk.machine->setscreen(12), true);
  (void)ready;
  if (size < 4 || size > 8192) return 0;
  int16_t x = int16_t(data[0] | data[1] << 8), y = int16_t(data[2] | data[3] << 8);
  if (!(data[0] & 1)) x = int16_t(x % 700 - 30), y = int16_t(y % 520 - 20);
  desk.write("i.ico", data + 4, size - 4);
  try {
    vesk::drawicon("i.ico", x, y);
  } catch (const vesk::RuntimeError&) {
  }
  vesk::pc().closealltext();
  if (vesk::pc().freefile() != 1) abort();
  return 0;
}
