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

namespace deskcheck {

std::string DeskFile::after_unquoted_comma() {
  const std::string& b = bytes();
  const size_t next = reader_.next_offset();
  if (reader_.item_start() >= b.size() || b[reader_.item_start()] == '"') return "";
  if (next == 0 || next > b.size() || b[next - 1] != ',') return "";
  const size_t end = b.find_first_of("\r\n", next);
  return b.substr(next, (end == std::string::npos ? b.size() : end) - next);
}

}  // namespace deskcheck
