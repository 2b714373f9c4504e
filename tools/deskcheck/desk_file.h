#pragma once
// One text file of the desktop opened on the checker's machine and read item by item exactly
// as the desktop reads it, with the line where each item begins, for the findings.
#include <cstdint>
#include <string>

#include "machine/machine.h"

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
  ~DeskFile();
  DeskFile(const DeskFile&) = delete;
  DeskFile& operator=(const DeskFile&) = delete;

  // The next item, or a ReadFailure.
  int16_t number();
  vesk::Bytes text();
  bool at_end();
  int line() const { return line_; }  // where the item read last begins

  const std::string& bytes() const { return bytes_; }  // the whole file, as it lies on disk
  const std::string& host_path() const { return host_path_; }

 private:
  void note_item_start();
  vesk::Machine& m_;
  int number_ = 0;
  std::string host_path_, bytes_;
  int line_ = 1;
};

// The line, as an editor counts them (a LF, or a CR without a LF behind it, ends a line), of
// the byte at an offset.
int line_of(const std::string& bytes, size_t offset);

}  // namespace deskcheck
