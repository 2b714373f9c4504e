// The trace file: the path's kind checked before the run, the file opened in place, each event
// written as its own line, and the first failed write kept for close() to report.
#include "host/trace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/output_file.h"

namespace vesk {
namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw OutputFileError(path + ": cannot be written (" + why + ")");
}

// What the path is, following links as the open will: a file, a stream, or nothing yet.
// Anything else is refused.
void check_kind(const std::string& path) {
  if (path.empty()) throw OutputFileError("the trace needs a file name");
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) refuse(path, "it is a directory");
    if (S_ISBLK(st.st_mode)) refuse(path, "it is a block device, whose contents the trace would overwrite");
    if (S_ISSOCK(st.st_mode)) refuse(path, "it is a socket");
    return;
  }
  if (errno != ENOENT && errno != ENOTDIR) refuse(path, std::strerror(errno));
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0) refuse(path, "it is a symbolic link to nothing");
  // A new file: its folder must be there.
  check_output_path(path);
}

// A FIFO opened for writing waits until someone reads it; opened without waiting, it says at
// once whether anyone does.
int open_trace(const std::string& path) {
  struct stat st;
  const bool fifo = ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  if (fifo) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) refuse(path, errno == ENXIO ? "it is a FIFO that nobody reads" : std::strerror(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
  }
  const bool regular = ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (regular ? O_TRUNC : 0), 0666);
  if (fd < 0) refuse(path, std::strerror(errno));
  return fd;
}

}  // namespace

void TraceFile::check_path(const std::string& path) {
  check_kind(path);
  // A FIFO is not opened here: a reader would take the close for the end of the trace.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) refuse(path, std::strerror(errno));
}

TraceFile::TraceFile(const std::string& path) : path_(path) {
  check_kind(path);
  fd_ = open_trace(path);
}

TraceFile::~TraceFile() {
  if (fd_ >= 0) ::close(fd_);
}

void TraceFile::write_line(const std::string& line) {
  if (fd_ < 0 || error_) return;
  const std::string bytes = line + "\n";
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : ENOSPC;
      return;
    }
    done += size_t(n);
  }
}

void TraceFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && !error_) error_ = errno;
  if (error_) refuse(path_, std::strerror(error_));
}

}  // namespace vesk
