#pragma once
// The bytes of one input file read item by item exactly as the desktop reads its text files,
// with the line of each item for messages. The bytes are put into a scratch desktop directory
// of their own first (a tools::ScratchDesk), so that any host name works and nothing is read
// from beside it.
#include <cstdint>
#include <memory>
#include <string>

#include "machine/bytes.h"

namespace icontool {

// What an input file of icontool may hold: the largest icon, 640x480 colour numbers of up to
// six characters each with their commas and line ends, with room to spare.
constexpr size_t kMostInputBytes = 8'000'000;

class ItemFile {
 public:
  // `name` is how messages call the file. ToolError when its scratch copy cannot be written.
  ItemFile(const std::string& name, const std::string& bytes);
  ~ItemFile();
  ItemFile(const ItemFile&) = delete;
  ItemFile& operator=(const ItemFile&) = delete;

  // The next item; a run-time error of the reader becomes a ToolError that names the file,
  // the line and what went wrong, with `what` saying which item was wanted.
  int16_t number(const std::string& what);
  vesk::Bytes text(const std::string& what);
  bool at_end();
  int line() const;  // the line of the item read last
  // What to add to a refusal of the file's contents when bare LF line ends may explain it:
  // empty, or a few words in brackets after a space.
  std::string line_end_hint() const;

 private:
  struct Scratch;
  [[noreturn]] void fail(int error_number, const std::string& what) const;
  std::string name_;
  bool bare_lf_;
  std::unique_ptr<Scratch> scratch_;
};

// A host file for an ItemFile: ToolError when it cannot be read or is larger than any input.
std::string read_item_file(const std::string& path);

}  // namespace icontool
