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

// A window's recording says where the window's clock stood: a clock behind it moves on at once,
// one ahead of it stands still at its next steps for as long as it is ahead (it never goes
// back), so that the replay keeps the window's times while its passes stay those of the run.
void HeadlessHost::set_clock(uint64_t at_us) {
  held_us_ = at_us < clock_us_ ? clock_us_ - at_us : 0;
  clock_us_ = std::max(clock_us_, at_us);
}

void HeadlessHost::run_due() {
  if (!input_) return;
  const auto output = [this](const ScriptCommand& c) {
    if (c.op == ScriptOp::kClock) set_clock(c.amount);
    else if (c.op == ScriptOp::kShot) save_shot(c.file);
    else save_text(c.file);
  };
  if (script_.run_due(clock_us_, passes_answered_, *input_, output)) key_pressed_ = true;
  if (script_.done()) end_of_script();
}

// A stop is taken where a script's "quit" could end the run: just after the clock moved, never
// at a key poll or as a wait begins, which share their clock with the point before them. So
// the recording of a run that a signal ended replays to the same moment.
void HeadlessHost::consult(Consult what) {
  if (what != Consult::kKeyPoll) {
    // A clock held back by a recording's "clock" stands still for as long as it is ahead.
    const uint64_t held = std::min(held_us_, kConsultStepUs);
    held_us_ -= held;
    clock_us_ += kConsultStepUs - held;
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
    if (clock_us_ >= until_us) return false;
    const uint64_t wake = script_.done() ? UINT64_MAX : script_.wake_us();
    if (wake == UINT64_MAX) {
      // Nobody is left to press a key, or a "passes" waits, which cannot go on while the
      // machine waits.
      if (until_us == kForever) throw HostEnd{};
      clock_us_ = until_us;
      return false;
    }
    // A script wait that ends inside this one moves the clock to its end; a longer one lets
    // this wait run out first.
    clock_us_ = std::min(std::max(clock_us_, wake), until_us);
  }
}

}  // namespace vesk
