#pragma once
// The error trap: the message for an error number from ini\errors.ini, a key, and the way
// back to the restart point. An error inside the trap is not caught again.
#include <string>
#include <utility>

#include "host/host.h"
#include "machine/runtime_error.h"

namespace vesk {

void error_trap(int number);

// An error the trap was showing, with the file that the machine was reading or opening when
// it struck, for the report beside the screen.
struct TrappedError {
  int number = 0;
  std::string file;
};

// The trap itself failed, most often because ini\errors.ini cannot be read: its own error,
// which nothing catches, leaves the program with the error it was to show.
class TrapFailed : public RuntimeError {
 public:
  TrapFailed(int number, std::string file, TrappedError shown)
      : RuntimeError(number), file_(std::move(file)), shown_(std::move(shown)) {}
  const std::string& file() const { return file_; }
  const TrappedError& shown() const { return shown_; }

 private:
  std::string file_;
  TrappedError shown_;
};

// The host ended the run while the trap waited for its key over an error's message.
struct EndedInTrap : HostEnd {
  TrappedError shown;
};

}  // namespace vesk
