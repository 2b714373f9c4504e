#pragma once
// Output files that never destroy what was at their path: each is written beside its target
// and renamed over it only when the whole file was written and the target is missing or a
// regular file. A device, a FIFO, a directory or a symbolic link at the path is refused, and a
// failed write leaves the old file as it was.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vesk {

// Thrown when an output path cannot be written safely; what() names the path and why.
class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Refuses early (throws OutputFileError) when PATH exists and is not a regular file (a directory,
// a device, a FIFO, a symbolic link), or its folder is missing: call before long work.
void check_output_path(const std::string& path);

// Writes through a temporary file beside PATH: WRITE gets the temporary path and fills it (with any
// library); the temporary file is renamed over PATH only when WRITE succeeded and PATH is missing or
// a regular file. On any failure the temporary file is removed, PATH is left exactly as it was, and
// OutputFileError (or WRITE's own exception) propagates.
void write_output_file(const std::string& path, const std::function<void(const std::string& temp_path)>& write);
void write_output_file(const std::string& path, std::string_view bytes);

// An output made piece by piece over a run (the WAV), with the same promise: it is written to a
// temporary file beside PATH, made when the object is, and renamed over PATH by commit(); an
// object destroyed before that removes its temporary file and leaves PATH as it was.
class OutputFileStream {
 public:
  // Throws OutputFileError when PATH cannot be written.
  explicit OutputFileStream(const std::string& path);
  ~OutputFileStream();
  OutputFileStream(const OutputFileStream&) = delete;
  OutputFileStream& operator=(const OutputFileStream&) = delete;

  // Both throw OutputFileError naming PATH when the write fails.
  void write(const void* data, size_t size);
  void write_at(uint64_t offset, const void* data, size_t size);  // over what was written
  // Puts the file in place; throws OutputFileError when it cannot, the temporary file removed.
  void commit();

 private:
  std::string path_, temp_;
  int fd_ = -1;
  int slot_ = -1;
};

// For a signal that ends the program at once: removes every temporary file that an output is
// being written to, so that none is left beside its target. Safe inside a signal handler.
void remove_output_temporaries_now();

}  // namespace vesk
