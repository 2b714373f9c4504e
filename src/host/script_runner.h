#pragma once
// The input script as the hosts run it: its commands run as the machine consults the host
// ("wait S" is S seconds of the host's clock, real or virtual; "passes N" counts mouse status
// queries). What happens when it has run out is the host's to say.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "host/input_script.h"

namespace vesk {

class ScriptRunner {
 public:
  ScriptRunner() = default;
  // A script's commands, given whole or read as the run goes; either converts, so that a host
  // takes a list or a reader alike.
  ScriptRunner(std::vector<ScriptCommand> commands);
  ScriptRunner(std::unique_ptr<CommandSource> source);

  // Writes the screen or the text grid for "shot" and "text"; sets the host's clock for "clock".
  using OutputFn = std::function<void(const ScriptCommand&)>;

  // Runs every command that is due at clock now_us with passes mouse status queries answered.
  // Returns true when it pressed a key. Throws HostEnd at "quit".
  bool run_due(uint64_t now_us, uint64_t passes, InputSink& input, const OutputFn& output);

  // More commands behind the last one, for tests that drive the machine step by step.
  void append(const std::vector<ScriptCommand>& more);

  bool done() const { return !have_current_; }
  // The clock at which the command waiting now can go on; UINT64_MAX when none waits for time.
  uint64_t wake_us() const;

 private:
  void take_next();  // the next command becomes the current one

  std::unique_ptr<CommandSource> source_;  // read first
  std::deque<ScriptCommand> listed_;       // then these
  ScriptCommand current_{};
  bool have_current_ = false;
  bool started_ = false;  // the current command has begun waiting
  uint64_t target_ = 0;   // its clock or pass count target
};

}  // namespace vesk
