#pragma once
// The input script as the hosts run it: its commands run as the machine consults the host
// ("wait S" is S seconds of the host's clock, real or virtual; "passes N" counts mouse status
// queries). What happens when it has run out is the host's to say.
#include <cstdint>
#include <functional>
#include <vector>

#include "host/input_script.h"

namespace vesk {

class LiveScript {
 public:
  explicit LiveScript(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

  // Writes the screen or the text grid for "shot" and "text".
  using OutputFn = std::function<void(const ScriptCommand&)>;

  // Runs every command that is due at clock now_us with passes mouse status queries answered.
  // Returns true when it pressed a key. Throws HostEnd at "quit".
  bool run_due(uint64_t now_us, uint64_t passes, InputSink& input, const OutputFn& output);

  // More commands behind the last one, for tests that drive the machine step by step.
  void append(const std::vector<ScriptCommand>& more) { commands_.insert(commands_.end(), more.begin(), more.end()); }

  bool done() const { return next_ >= commands_.size(); }
  // The clock at which the command waiting now can go on; UINT64_MAX when none waits for time.
  uint64_t wake_us() const;

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  bool started_ = false;  // the command at next_ has begun waiting
  uint64_t target_ = 0;   // its clock or pass count target
};

}  // namespace vesk
