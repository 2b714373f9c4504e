#include "app/script_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/command_line.h"

namespace vesk {
namespace {

// Reads at most one byte past the limit, so that an endless stream stops at once.
std::string read_limited(std::istream& in, const std::string& shown_name) {
  std::string bytes;
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.append(buffer, size_t(in.gcount()));
    if (bytes.size() > kMostScriptBytes)
      throw UsageError("--script " + shown_name + ": larger than " + std::to_string(kMostScriptBytes >> 20) +
                       " MiB, the most a script may hold (is it a script?)");
  }
  if (in.bad()) throw UsageError("--script " + shown_name + ": cannot be read");
  return bytes;
}

}  // namespace

std::string read_script(const std::string& file, std::istream& stdin_stream) {
  if (file == "-") return read_limited(stdin_stream, "-");
  // A directory opens as a stream on some systems and fails only at the first read.
  struct stat st;
  if (::stat(file.c_str(), &st) != 0)
    throw UsageError("--script " + file + ": cannot be read (" + std::strerror(errno) + ")");
  if (S_ISDIR(st.st_mode)) throw UsageError("--script " + file + ": cannot be read (it is a directory)");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError("--script " + file + ": cannot be read");
  return read_limited(in, file);
}

}  // namespace vesk
