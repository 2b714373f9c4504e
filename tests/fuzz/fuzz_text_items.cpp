// libFuzzer target for the text item reader: arbitrary bytes are written as a text file and
// read item by item, text, number and end test mixed in an order the bytes choose; every text
// item, and the whole input, also goes through textvalue and roundint. Run-time errors are
// the reader's answer to bad input; a crash, a sanitizer report or a read that does not move
// forward is a fault.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "common/scratch_desk.h"
#include "machine/machine.h"

namespace {


void value_of(const vesk::Bytes& text) {
  try {
    vesk::roundint(vesk::textvalue(text));
  } catch (const vesk::RuntimeError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tools::ScratchDesk desk;
  vesk::Machine& m = *desk.machine;
  desk.write("items.txt", data, size);
  m.opentext("items.txt", 1);
  // Every read takes at least one byte, so a file of n bytes gives at most n reads.
  size_t reads = 0;
  for (;; ++reads) {
    if (reads > size) abort();
    try {
      if (m.textend(1)) break;
      const uint8_t choice = size ? data[reads % size] : 0;
      if (choice % 3 == 0) {
        m.readnumitem(1);
      } else {
        value_of(m.readstritem(1));
      }
    } catch (const vesk::RuntimeError& e) {
      if (e.number() == vesk::err::kInputPastEnd) break;
    }
  }
  m.closealltext();
  value_of(vesk::Bytes(reinterpret_cast<const char*>(data), size));
  return 0;
}
