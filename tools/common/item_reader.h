#pragma once
// A text file of a desktop read item by item through the machine's own item reader, exactly as
// the desktop reads it, with the line where each item begins so that a message points at what
// the user sees in an editor. Lines are counted as the reader moves forward, so reading a whole
// file costs one pass over it however many items it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/machine.h"

namespace tools {

// The line of the byte at an offset, as an editor counts lines: a LF, or a CR without a LF
// behind it, ends a line. An offset at the end, behind the last line end, belongs to the last
// line: what is missing there is missing from that line.
int line_of(const std::string& bytes, size_t offset);

// The same count for offsets that only grow: each call costs the bytes between the last
// offset and this one.
class LineCounter {
 public:
  explicit LineCounter(const std::string& bytes) : bytes_(bytes) {}
  int line_at(size_t offset);

 private:
  const std::string& bytes_;
  size_t counted_to_ = 0;
  int line_ = 1;  // of the byte at counted_to_
};

class ItemReader {
 public:
  // Opens the file under the machine's lowest free number; a vesk::RuntimeError when the
  // desktop could not open it either.
  ItemReader(vesk::Machine& machine, const vesk::Bytes& dos_name);
  ~ItemReader();
  ItemReader(const ItemReader&) = delete;
  ItemReader& operator=(const ItemReader&) = delete;

  // The next item; a vesk::RuntimeError as the desktop would raise it, line() then giving the
  // line of the item that failed.
  int16_t number();
  vesk::Bytes text();
  bool at_end();
  int line() const { return line_; }  // where the item read last begins
  size_t item_start() const { return item_start_; }  // the offset of its first byte
  size_t next_offset() { return size_t(m_.text_read_offset(number_)); }  // of the next byte to read

  const std::string& bytes() const { return bytes_; }  // the whole file, as it lies on disk
  const std::string& host_path() const { return host_path_; }

 private:
  void note_item_start();
  vesk::Machine& m_;
  int number_ = 0;
  std::string host_path_, bytes_;
  LineCounter lines_{bytes_};
  int line_ = 1;
  size_t item_start_ = 0;
};

}  // namespace tools
