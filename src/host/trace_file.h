#pragma once
// The trace on disk, one line at a time, so that a run stopped from outside keeps every event
// up to its end. Unlike the other outputs it is a stream: it may go to a terminal, a pipe or a
// FIFO that someone reads while the run goes on, so it is written in place rather than beside
// its target. A directory, a block device or a socket is refused, and so is a FIFO that nobody
// reads (the run would wait for a reader forever).
#include <string>

namespace vesk {

class TraceFile {
 public:
  // Refuses (throws OutputFileError naming the path and why) what the trace cannot go to,
  // without making or changing anything: for the check of the command line.
  static void check_path(const std::string& path);

  TraceFile() = default;
  // Opens PATH for the trace, emptying a regular file; throws OutputFileError when it cannot.
  explicit TraceFile(const std::string& path);
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // Writes the line and its line end. The first failure is kept and nothing more is written;
  // close() reports it, so that a run never ends as a success with a trace that is cut short.
  void write_line(const std::string& line);
  // Closes the file; throws OutputFileError when a line or the close itself failed.
  void close();

 private:
  std::string path_;
  int fd_ = -1;
  int error_ = 0;  // errno of the first failed write
};

}  // namespace vesk
