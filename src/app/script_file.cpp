// Opening, copying and checking the script before the run.
#include "app/script_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/command_line.h"

namespace vesk {
namespace {

std::string size_text(uint64_t bytes) {
  if (bytes % (1u << 30) == 0) return std::to_string(bytes >> 30) + " GiB";
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

[[noreturn]] void too_large(const std::string& shown_name, uint64_t most_bytes) {
  throw UsageError("--script " + shown_name + ": larger than " + size_text(most_bytes) +
                   ", the most a script may hold (is it a script?)");
}

// A stream that cannot be read twice, read through: every byte the check reads is also written
// to a copy, and a stream longer than the limit stops at the first byte past it. So an endless
// device ends at its first overlong line, or at the limit, never at a full disk.
class CopyingReader : public std::streambuf {
 public:
  CopyingReader(std::streambuf& from, std::ostream& copy, uint64_t most_bytes, std::string shown_name)
      : from_(from), copy_(copy), most_bytes_(most_bytes), shown_name_(std::move(shown_name)) {}

 protected:
  int_type underflow() override {
    const std::streamsize n = from_.sgetn(buffer_, sizeof buffer_);
    if (n <= 0) return traits_type::eof();
    total_ += uint64_t(n);
    if (total_ > most_bytes_) too_large(shown_name_, most_bytes_);
    copy_.write(buffer_, n);
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  std::streambuf& from_;
  std::ostream& copy_;
  uint64_t most_bytes_, total_ = 0;
  std::string shown_name_;
  char buffer_[65536];
};

// A temporary file that has no name once it is open.
std::unique_ptr<std::fstream> unnamed_file(const std::string& shown_name) {
  std::string path = (std::filesystem::temp_directory_path() / "vesk-script-XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  if (fd < 0) throw UsageError("--script " + shown_name + ": no temporary file to hold a copy (" + std::strerror(errno) + ")");
  ::close(fd);
  auto file = std::make_unique<std::fstream>(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
  ::unlink(path.c_str());
  if (!*file) throw UsageError("--script " + shown_name + ": no temporary file to hold a copy");
  return file;
}

CheckedScript checked(std::unique_ptr<std::istream> in, const std::string& shown_name) {
  CheckedScript script;
  script.outputs = check_script(*in);
  in->clear();
  in->seekg(0);
  if (!*in) throw UsageError("--script " + shown_name + ": cannot be read again from its start");
  script.commands = std::make_unique<ScriptReader>(std::move(in));
  return script;
}

CheckedScript checked_copy(std::istream& in, const std::string& shown_name, uint64_t most_bytes) {
  std::unique_ptr<std::fstream> copy = unnamed_file(shown_name);
  CopyingReader reader(*in.rdbuf(), *copy, most_bytes, shown_name);
  std::istream through(&reader);
  std::vector<ScriptCommand> outputs = check_script(through);
  copy->flush();
  if (!*copy) throw UsageError("--script " + shown_name + ": no room for a temporary copy of it");
  CheckedScript script = checked(std::move(copy), shown_name);
  script.outputs = std::move(outputs);
  return script;
}

}  // namespace

CheckedScript read_script(const std::string& file, std::istream& stdin_stream, uint64_t most_bytes) {
  if (file == "-") return checked_copy(stdin_stream, "-", most_bytes);
  // A directory opens as a stream on some systems and fails only at the first read.
  struct stat st;
  if (::stat(file.c_str(), &st) != 0)
    throw UsageError("--script " + file + ": cannot be read (" + std::strerror(errno) + ")");
  if (S_ISDIR(st.st_mode)) throw UsageError("--script " + file + ": cannot be read (it is a directory)");
  auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*in) throw UsageError("--script " + file + ": cannot be read");
  if (!S_ISREG(st.st_mode)) return checked_copy(*in, file, most_bytes);
  if (uint64_t(st.st_size) > most_bytes) too_large(file, most_bytes);
  return checked(std::move(in), file);
}

}  // namespace vesk
