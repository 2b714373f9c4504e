#pragma once
// One text file of the desktop opened on the checker's machine and read item by item exactly
// as the desktop reads it, with the line where each item begins, for the findings.
#include <cstdint>
#include <string>
#include <vector>

#include "common/item_reader.h"

namespace deskcheck {

// A read that the desktop would fail with this run-time error, at this line.
struct ReadFailure {
  int error = 0;
  int line = 0;
};

class DeskFile {
 public:
  // Opens the file under the lowest free number; a vesk::RuntimeError when the desktop could
  // not open it either.
  DeskFile(vesk::Machine& machine, const vesk::Bytes& dos_name);

  // The next item, or a ReadFailure.
  int16_t number();
  vesk::Bytes text();
  bool at_end();
  int line() const { return reader_.line(); }  // where the item read last begins

  // When the text item read last stood without double quotes and ended at a comma: what
  // follows the comma on its line, spaces included. Empty otherwise.
  std::string after_unquoted_comma();

  const std::string& bytes() const { return reader_.bytes(); }  // the whole file, as it lies on disk
  const std::string& host_path() const { return reader_.host_path(); }

 private:
  tools::ItemReader reader_;
};

using tools::line_of;

// Where the bare LFs of a text file lie: each LF with no CR before it (00h bytes aside, which the
// reader skips), up to a 1Ah, which ends the file for the desktop. The checker reports them and
// --fix puts a CR before each.
std::vector<size_t> bare_lf_offsets(const std::string& bytes);

}  // namespace deskcheck
