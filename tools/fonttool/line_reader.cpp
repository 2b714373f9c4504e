// A font source or BDF file read a line at a time through a fixed buffer; a line longer than
// kMaxLineBytes is refused rather than read whole.
#include "line_reader.h"

#include <climits>
#include <cstring>

#include "tool_font.h"

namespace fonttool {

bool LineReader::fill() {
  start_ = 0;
  try {
    end_ = size_t(in_.rdbuf()->sgetn(buffer_.data(), std::streamsize(buffer_.size())));
  } catch (const std::ios_base::failure&) {
    // The file buffer reports a failed read (an I/O error, a directory) by throwing.
    throw ToolError(file_ + ": cannot read it");
  }
  return end_ > 0;
}

bool LineReader::next(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (start_ == end_ && !fill()) break;
    any = true;
    const char* from = buffer_.data() + start_;
    const void* lf = std::memchr(from, '\n', end_ - start_);
    const size_t take = lf ? size_t(static_cast<const char*>(lf) - from) : end_ - start_;
    // Checked before the piece is added, so the line cannot grow past the limit. The line number
    // is raised only after the loop, hence the + 1.
    if (line.size() + take > kMaxLineBytes)
      throw ToolError(at(file_, line_ + 1) + "the line is longer than " + std::to_string(kMaxLineBytes) +
                      " bytes, far more than a font file's lines need");
    line.append(from, take);
    start_ += take;
    if (lf) {
      ++start_;
      break;
    }
  }
  // Tells the end of the input from an empty line; a last line without an LF is still returned.
  if (!any) return false;
  if (line_ == INT_MAX) throw ToolError(file_ + ": more than " + std::to_string(INT_MAX) + " lines");
  ++line_;
  // Done on the finished line, because the CR and its LF may arrive in different fills.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace fonttool
