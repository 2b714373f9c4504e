// The headless host's clock and script. Commands run whenever the machine consults the host;
// timed waits move the clock forward through the script instead of sleeping.
#include "host/headless_host.h"

#include <algorithm>

#include "host/stop_signal.h"

namespace vesk {

HeadlessHost::HeadlessHost(ScriptRunner script, HostOutputs outputs, ScriptEnd at_end)
    : HostBase(std::move(outputs)), script_(std::move(script)), at_end_(at_end) {}

void HeadlessHost::add_commands(const std::vector<ScriptCommand>& more) { script_.append(more); }

void HeadlessHost::end_of_script() {
  if (at_end_ == ScriptEnd::kEndRun) throw HostEnd{};
}

void HeadlessHost::run_due() {
  if (!input_) return;
  const auto output = [this](const ScriptCommand& c) {
    // A window's recording says where the window's clock stood: the replay keeps the
    // window's times while its passes stay those of the run.
    if (c.op == ScriptOp::kClock) clock_.set(c.amount);
    else if (c.op == ScriptOp::kShot) save_shot(c.file);
    else save_text(c.file);
  };
  if (script_.run_due(clock_.now_us, passes_answered_, *input_, output)) key_pressed_ = true;
  if (script_.done()) end_of_script();
}

// A stop is taken where a script's "quit" could end the run: just after the clock moved, never
// at a key poll or as a wait begins, which share their clock with the point before them. So
// the recording of a run that a signal ended replays to the same moment.
void HeadlessHost::consult(Consult what) {
  if (what != Consult::kKeyPoll) {
    clock_.step();
    if (stop_signal()) throw HostEnd{};
  }
  run_due();
  if (what == Consult::kMouseStatus) ++passes_answered_;
}

bool HeadlessHost::wait_until(uint64_t until_us, WaitEnd end) {
  key_pressed_ = false;
  for (bool started = false;; started = true) {
    if (started && stop_signal()) throw HostEnd{};
    run_due();
    if (end == WaitEnd::kAtTimeOrKeyPress && key_pressed_) return true;
    if (clock_.now_us >= until_us) return false;
    const uint64_t wake = script_.done() ? UINT64_MAX : script_.wake_us();
    if (wake == UINT64_MAX) {
      // Nobody is left to press a key, or a "passes" waits, which cannot go on while the
      // machine waits.
      if (until_us == kForever) throw HostEnd{};
      clock_.now_us = until_us;
      return false;
    }
    // A script wait that ends inside this one moves the clock to its end; a longer one lets
    // this wait run out first.
    clock_.now_us = std::min(std::max(clock_.now_us, wake), until_us);
  }
}

}  // namespace vesk
