#pragma once
// Output files that never destroy what was at their path: each is written beside its target
// and renamed over it only when the whole file was written and the target is missing or a
// regular file. A device, a FIFO, a directory or a symbolic link at the path is refused, and a
// failed write leaves the old file as it was.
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

}  // namespace vesk
