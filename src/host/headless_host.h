#pragma once
// The headless host: no window, no sound device, a virtual clock and an input script.
// The same script gives the same pictures, trace and WAV on every run.
#include <vector>

#include "host/host_base.h"
#include "host/input_script.h"
#include "host/script_runner.h"

namespace vesk {

// What happens when the script has run out: the run ends (the command line), or the machine
// goes on with nobody at the keys (tests of single routines). A wait for a key that can never
// come ends the run either way.
enum class ScriptEnd { kEndRun, kKeepRunning };

class HeadlessHost : public HostBase {
 public:
  explicit HeadlessHost(ScriptRunner script = {}, HostOutputs outputs = {},
                        ScriptEnd at_end = ScriptEnd::kKeepRunning);

  uint64_t now_us() const override { return clock_us_; }
  void consult(Consult what) override;
  bool wait_until(uint64_t until_us, WaitEnd end) override;

  // Appends commands to the script, for tests that drive the machine step by step.
  void add_commands(const std::vector<ScriptCommand>& more);
  // From now on the end of the script ends the run, as on the command line.
  void end_run_when_script_ends() { at_end_ = ScriptEnd::kEndRun; }
  // The clock advance of one mouse status query or tick read.
  static constexpr uint64_t kConsultStepUs = 1000;

 private:
  void run_due();  // runs every command that can run now
  void end_of_script();
  void set_clock(uint64_t at_us);  // a script's "clock"

  ScriptRunner script_;
  ScriptEnd at_end_;
  uint64_t clock_us_ = 0;
  uint64_t held_us_ = 0;  // steps of the clock that are to pass without moving it
  uint64_t passes_answered_ = 0;
  bool key_pressed_ = false;  // a key went down since the current wait began
};

}  // namespace vesk
