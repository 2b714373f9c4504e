// Running the input script in real time beside live input.
#include "host/script_runner.h"

#include <algorithm>

namespace vesk {

// Steps through script commands one at a time: take_next() loads the current one, from the source
// until it runs dry and then from the list, and run_due() carries out commands until one must wait
// for the clock or the pass count. A wait's target survives between calls, so the host calls
// run_due() again and may ask wake_us() when that is worthwhile.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands) : listed_(commands.begin(), commands.end()) { take_next(); }

ScriptRunner::ScriptRunner(std::unique_ptr<CommandSource> source) : source_(std::move(source)) { take_next(); }

// Clearing started_ makes the next wait set a target of its own.
void ScriptRunner::take_next() {
  started_ = false;
  have_current_ = false;
  if (source_) {
    if (source_->next(current_)) {
      have_current_ = true;
      return;
    }
    source_.reset();
  }
  if (listed_.empty()) return;
  current_ = std::move(listed_.front());
  listed_.pop_front();
  have_current_ = true;
}

void ScriptRunner::append(const std::vector<ScriptCommand>& more) {
  listed_.insert(listed_.end(), more.begin(), more.end());
  // A current command stays put, as replacing it would lose it and any wait under way.
  if (!have_current_) take_next();
}

uint64_t ScriptRunner::wake_us() const {
  // A "passes" command has no clock time, and a wait has no target until run_due() first meets it.
  if (done() || !started_ || current_.op != ScriptOp::kWait) return UINT64_MAX;
  return target_;
}

bool ScriptRunner::run_due(uint64_t now_us, uint64_t passes, InputSink& input, const OutputFn& output) {
  bool key_pressed = false;
  while (!done()) {
    const ScriptCommand& c = current_;
    switch (c.op) {
      case ScriptOp::kWait:
        // Counted from when the wait is reached: 2000 met at 5000 ends at 7000. If the next call
        // comes at 7300, a following wait counts from 7300.
        if (!started_) { started_ = true; target_ = now_us + c.amount; }
        if (now_us < target_) return key_pressed;
        break;
      case ScriptOp::kPasses:
        if (!started_) { started_ = true; target_ = passes + c.amount; }
        if (passes < target_) return key_pressed;
        break;
      case ScriptOp::kMove:
        input.mouse_move(c.x, c.y);
        break;
      case ScriptOp::kDown:
      case ScriptOp::kUp:
        input.mouse_button(c.button, c.op == ScriptOp::kDown);
        break;
      case ScriptOp::kKeyDown: {
        key_pressed = true;
        const PcKey key = pc_key_of(c.key, input);
        input.key_down(key.scan, key.with_shift);
        break;
      }
      case ScriptOp::kKeyUp:
        input.key_up(pc_key_of(c.key, input).scan);
        break;
      case ScriptOp::kClock:
        output(c);
        // What comes after it in this instant counts from the new time.
        now_us = std::max(now_us, c.amount);
        break;
      case ScriptOp::kShot:
      case ScriptOp::kText:
        output(c);
        break;
      case ScriptOp::kQuit:
        // Emptied before the throw, so done() holds afterwards and a later call runs nothing.
        source_.reset();
        listed_.clear();
        have_current_ = false;
        throw HostEnd{};
    }
    take_next();
  }
  return key_pressed;
}

}  // namespace vesk
