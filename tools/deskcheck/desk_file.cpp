/*
 * Hands each read to the item reader and turns a vesk::RuntimeError into a ReadFailure that pairs
 * its number with the line the reader gives at that moment. Opening has no such catch.
 */
#include "desk_file.h"

namespace deskcheck {

DeskFile::DeskFile(vesk::Machine& machine, const vesk::Bytes& dos_name) : reader_(machine, dos_name) {}

int16_t DeskFile::number() {
  try {
    return reader_.number();
  } catch (const vesk::RuntimeError& e) {
    throw ReadFailure{e.number(), reader_.line()};
  }
}

vesk::Bytes DeskFile::text() {
  try {
    return reader_.text();
  } catch (const vesk::RuntimeError& e) {
    throw ReadFailure{e.number(), reader_.line()};
  }
}

bool DeskFile::at_end() {
  try {
    return reader_.at_end();
  } catch (const vesk::RuntimeError& e) {
    throw ReadFailure{e.number(), reader_.line()};
  }
}

}  // namespace deskcheck
