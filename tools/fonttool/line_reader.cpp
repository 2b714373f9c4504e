#include "line_reader.h"

#include <climits>

#include "tool_font.h"

namespace fonttool {

bool LineReader::next(std::string& line) {
  line.clear();
  std::streambuf* buf = in_.rdbuf();
  bool any = false;
  try {
    for (;;) {
      const int c = buf->sbumpc();
      if (c == std::char_traits<char>::eof()) break;
      any = true;
      if (c == '\n') break;
      if (line.size() == kMaxLineBytes)
        throw ToolError(at(file_, line_ + 1) + "the line is longer than " + std::to_string(kMaxLineBytes) +
                        " bytes, far more than a font file's lines need");
      line += char(c);
    }
  } catch (const std::ios_base::failure&) {
    // The file buffer reports a failed read (an I/O error, a directory) by throwing.
    throw ToolError(file_ + ": cannot read it");
  }
  if (!any) return false;
  if (line_ == INT_MAX) throw ToolError(file_ + ": more than " + std::to_string(INT_MAX) + " lines");
  ++line_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace fonttool
