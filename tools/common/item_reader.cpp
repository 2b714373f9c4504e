// The tools' item reader: a desktop text file read item by item through the machine's own
// reader, with the line of each item counted forward.
#include "common/item_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tools {
namespace {

bool ends_line(const std::string& b, size_t i) {
  // The CR of a CR LF pair is passed over, so the pair counts once, at its LF.
  return b[i] == '\n' || (b[i] == '\r' && (i + 1 >= b.size() || b[i + 1] != '\n'));
}

bool last_byte_ends_line(const std::string& b) { return !b.empty() && (b.back() == '\n' || b.back() == '\r'); }

}  // namespace

int line_of(const std::string& bytes, size_t offset) { return LineCounter(bytes).line_at(offset); }

int LineCounter::line_at(size_t offset) {
  offset = std::min(offset, bytes_.size());
  if (offset < counted_to_) {  // a step back: count again from the start
    counted_to_ = 0;
    line_ = 1;
  }
  for (; counted_to_ < offset; ++counted_to_)
    if (ends_line(bytes_, counted_to_)) ++line_;
  // At offset 4 of "a\nb\n" the count stands at 3, though nothing follows the second line end; the
  // answer is 2.
  if (offset == bytes_.size() && line_ > 1 && last_byte_ends_line(bytes_)) return line_ - 1;
  return line_;
}

ItemReader::ItemReader(vesk::Machine& machine, const vesk::Bytes& dos_name) : m_(machine) {
  const int number = m_.freefile();
  m_.opentext(dos_name, number);
  number_ = number;
  host_path_ = m_.text_host_path(number_);
  std::ifstream in(host_path_, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  bytes_ = s.str();
}

ItemReader::~ItemReader() {
  if (number_) m_.closetext(number_);
}

// The reader skips spaces and 00h bytes before an item; the item begins behind them.
void ItemReader::note_item_start() {
  size_t at = std::min(size_t(m_.text_read_offset(number_)), bytes_.size());
  while (at < bytes_.size() && (bytes_[at] == ' ' || bytes_[at] == '\0')) ++at;
  item_start_ = at;
  line_ = lines_.line_at(at);
}

int16_t ItemReader::number() {
  note_item_start();
  return m_.readnumitem(number_);
}

vesk::Bytes ItemReader::text() {
  note_item_start();
  return m_.readstritem(number_);
}

bool ItemReader::at_end() { return m_.textend(number_) != 0; }

}  // namespace tools
