#include "desk_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace deskcheck {

int line_of(const std::string& bytes, size_t offset) {
  offset = std::min(offset, bytes.size());
  int line = 1;
  for (size_t i = 0; i < offset; ++i)
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
  // Behind the last line end, what is missing belongs to the last line.
  if (offset == bytes.size() && line > 1 && (bytes.back() == '\n' || bytes.back() == '\r')) --line;
  return line;
}

DeskFile::DeskFile(vesk::Machine& machine, const vesk::Bytes& dos_name) : m_(machine) {
  const int number = m_.freefile();
  m_.opentext(dos_name, number);
  number_ = number;
  host_path_ = m_.files().get(number_).host_path;
  std::ifstream in(host_path_, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  bytes_ = s.str();
}

DeskFile::~DeskFile() {
  if (number_) m_.closetext(number_);
}

void DeskFile::note_item_start() {
  const vesk::OpenFile* f = m_.files().find(number_);
  size_t at = f ? size_t(f->refill_offset - f->count + f->next) : bytes_.size();
  while (at < bytes_.size() && (bytes_[at] == ' ' || bytes_[at] == '\0')) ++at;
  line_ = line_of(bytes_, at);
}

int16_t DeskFile::number() {
  note_item_start();
  try {
    return m_.readnumitem(number_);
  } catch (const vesk::RuntimeError& e) {
    throw ReadFailure{e.number(), line_};
  }
}

vesk::Bytes DeskFile::text() {
  note_item_start();
  try {
    return m_.readstritem(number_);
  } catch (const vesk::RuntimeError& e) {
    throw ReadFailure{e.number(), line_};
  }
}

bool DeskFile::at_end() {
  try {
    return m_.textend(number_) != 0;
  } catch (const vesk::RuntimeError& e) {
    throw ReadFailure{e.number(), line_};
  }
}

}  // namespace deskcheck
