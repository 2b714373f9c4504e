// The headless host's clock and script. Commands run whenever the machine consults the host;
// timed waits move the clock forward through the script instead of sleeping.
#include "host/headless_host.h"

namespace vesk {

HeadlessHost::HeadlessHost(std::vector<ScriptCommand> script, HostOutputs outputs, ScriptEnd at_end)
    : HostBase(std::move(outputs)), script_(std::move(script)), at_end_(at_end) {}

void HeadlessHost::add_commands(const std::vector<ScriptCommand>& more) {
  script_.insert(script_.end(), more.begin(), more.end());
}

void HeadlessHost::end_of_script() {
  if (at_end_ == ScriptEnd::kEndRun) throw HostEnd{};
}

void HeadlessHost::run_due() {
  while (!script_done()) {
    const ScriptCommand& c = script_[next_];
    switch (c.op) {
      case ScriptOp::kWait:
        if (!started_) { started_ = true; target_ = clock_us_ + c.amount; }
        if (clock_us_ < target_) return;
        break;
      case ScriptOp::kPasses:
        if (!started_) { started_ = true; target_ = passes_answered_ + c.amount; }
        if (passes_answered_ < target_) return;
        break;
      case ScriptOp::kMove:
        if (input_) input_->mouse_move(c.x, c.y);
        break;
      case ScriptOp::kDown:
      case ScriptOp::kUp:
        if (input_) input_->mouse_button(c.button, c.op == ScriptOp::kDown);
        break;
      case ScriptOp::kKeyDown:
        key_pressed_ = true;
        if (input_) input_->key_down(c.scan_code, c.with_shift);
        break;
      case ScriptOp::kKeyUp:
        if (input_) input_->key_up(c.scan_code);
        break;
      case ScriptOp::kShot:
        save_shot(c.file);
        break;
      case ScriptOp::kText:
        save_text(c.file);
        break;
      case ScriptOp::kQuit:
        next_ = script_.size();
        throw HostEnd{};
    }
    started_ = false;
    ++next_;
  }
  end_of_script();
}

void HeadlessHost::consult(Consult what) {
  if (what != Consult::kKeyPoll) clock_us_ += kConsultStepUs;
  run_due();
  if (what == Consult::kMouseStatus) ++passes_answered_;
}

bool HeadlessHost::wait_until(uint64_t until_us, WaitEnd end) {
  key_pressed_ = false;
  for (;;) {
    run_due();
    if (end == WaitEnd::kAtTimeOrKeyPress && key_pressed_) return true;
    if (clock_us_ >= until_us) return false;
    if (script_done()) {
      // Nobody is left to press a key.
      if (until_us == kForever) throw HostEnd{};
      clock_us_ = until_us;
      return false;
    }
    const ScriptCommand& c = script_[next_];
    if (c.op == ScriptOp::kWait && target_ <= until_us) {
      clock_us_ = target_;
      continue;
    }
    // A "passes" cannot go on while the machine waits, and a script wait that lasts
    // longer than this one ends after it.
    if (until_us == kForever) {
      if (c.op == ScriptOp::kPasses) throw HostEnd{};
      clock_us_ = target_;
      continue;
    }
    clock_us_ = until_us;
    return false;
  }
}

}  // namespace vesk
