// Reading a desktop file item by item as the desktop does, a failed read becoming the
// checker's ReadFailure at its line.
#include "desk_file.h"

#include <algorithm>

namespace deskcheck {

namespace {

// A read that the desktop fails with a run-time error, as the ReadFailure at the line where
// the item begins.
template <typename Read>
auto failing_at_line(const tools::ItemReader& reader, Read read) {
  try {
    return read();
  } catch (const vesk::RuntimeError& e) {
    throw ReadFailure{e.number(), reader.line()};
  }
}

}  // namespace

DeskFile::DeskFile(vesk::Machine& machine, const vesk::Bytes& dos_name) : reader_(machine, dos_name) {}

int16_t DeskFile::number() {
  return failing_at_line(reader_, [this] { return reader_.number(); });
}

vesk::Bytes DeskFile::text() {
  return failing_at_line(reader_, [this] { return reader_.text(); });
}

bool DeskFile::at_end() {
  return failing_at_line(reader_, [this] { return reader_.at_end(); });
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

std::vector<size_t> bare_lf_offsets(const std::string& bytes) {
  std::vector<size_t> bare;
  const size_t end = std::min(bytes.find('\x1a'), bytes.size());
  char before = 0;  // the last byte other than 00h
  for (size_t i = 0; i < end; ++i) {
    if (bytes[i] == '\n' && before != '\r') bare.push_back(i);
    if (bytes[i] != '\0') before = bytes[i];
  }
  return bare;
}

}  // namespace deskcheck
