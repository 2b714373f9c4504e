#pragma once
// Reading a text file line by line without holding it whole, so that memory stays bounded
// however large the input is. A line longer than kMaxLineBytes is refused: no line of a font
// source or a BDF font comes near it, and one that does is not such a file (or is a device that
// never ends a line, like /dev/zero).
#include <istream>
#include <string>
#include <vector>

namespace fonttool {

constexpr size_t kMaxLineBytes = 65536;

class LineReader {
 public:
  LineReader(std::istream& in, std::string file_name) : in_(in), file_(std::move(file_name)), buffer_(1 << 16) {}
  // The next line without its LF (and without a CR before it); false at the end of the input.
  bool next(std::string& line);
  int line_number() const { return line_; }  // of the line last returned, counted from 1
  const std::string& file_name() const { return file_; }

 private:
  bool fill();  // the next piece of the input into the buffer; false at its end

  std::istream& in_;
  std::string file_;
  int line_ = 0;
  std::vector<char> buffer_;
  size_t start_ = 0, end_ = 0;  // the part of the buffer not yet returned
};

}  // namespace fonttool
