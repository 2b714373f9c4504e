#pragma once
// One host file read item by item exactly as the desktop reads its text files, with the line
// of each item for messages. The file is copied into a scratch desktop directory of its own
// first, so that any host name works and nothing is read from beside it.
#include <cstdint>
#include <memory>
#include <string>

#include "machine/bytes.h"

namespace icontool {

class ItemFile {
 public:
  explicit ItemFile(const std::string& path);  // ToolError when it cannot be read
  ~ItemFile();
  ItemFile(const ItemFile&) = delete;
  ItemFile& operator=(const ItemFile&) = delete;

  // The next item; a run-time error of the reader becomes a ToolError that names the file,
  // the line and what went wrong, with `what` saying which item was wanted.
  int16_t number(const std::string& what);
  vesk::Bytes text(const std::string& what);
  bool at_end();
  int line() const { return line_; }  // the line of the item read last

 private:
  struct Scratch;
  [[noreturn]] void fail(int error_number, const std::string& what) const;
  void note_item_start();
  std::string path_;
  std::string bytes_;  // the file as it is, for counting lines
  std::unique_ptr<Scratch> scratch_;
  int line_ = 1;
};

}  // namespace icontool
