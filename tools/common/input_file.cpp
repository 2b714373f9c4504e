// A tool's input file read whole, refused when it is a directory, cannot be read, or holds more
// than the tool's limit for it.
#include "common/input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/tool_error.h"

namespace tools {

std::string read_input_file(const std::string& path, size_t limit, const std::string& what_fits) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw ToolError(path + ": is a directory, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path + ": cannot open it (" + std::strerror(errno) + ")");
  std::string bytes;
  char chunk[1 << 16];
  // The last block usually comes up short and fails the stream; gcount() still lets its bytes in.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    if (bytes.size() + size_t(in.gcount()) > limit)
      throw ToolError(path + ": holds more than " + std::to_string(limit / 1000000) + " MB, more than " + what_fits +
                      " takes");
    bytes.append(chunk, size_t(in.gcount()));
  }
  if (in.bad()) throw ToolError(path + ": cannot read it");
  return bytes;
}

}  // namespace tools
