#pragma once
// The input script beside a person at the keys: its commands run in real time as the machine
// consults the host ("wait S" is S seconds of the clock, "passes N" counts mouse status
// queries), and when it has run out the run goes on with live input alone.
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
