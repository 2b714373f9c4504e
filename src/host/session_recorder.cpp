// Writing the session as an input script, counted the way the headless host counts.
#include "host/session_recorder.h"

#include <algorithm>
#include <cstdio>

#include "host/headless_host.h"
#include "host/input_script.h"

namespace vesk {
namespace {

constexpr uint64_t kConsultStepUs = HeadlessHost::kConsultStepUs;  // the headless clock's step at a status query or tick read

// Seconds with the microseconds the clock counts, without trailing zeros: 0.5, 2.134112.
std::string seconds_text(uint64_t us) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llu.%06llu", static_cast<unsigned long long>(us / 1000000),
                static_cast<unsigned long long>(us % 1000000));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

void SessionRecorder::consult_begins(Consult what) {
  if (what != Consult::kKeyPoll) {
    const uint64_t held = std::min(held_us_, kConsultStepUs);
    held_us_ -= held;
    machine_us_ += kConsultStepUs - held;
  }
  if (first_point_due_) {
    passes_from_us_ = machine_us_;
    first_point_due_ = false;
  }
}

void SessionRecorder::consult_ends(Consult what, uint64_t now_us) {
  if (what == Consult::kTickRead && now_us < machine_us_) {
    // A loop on the tick counter ends at the same tick however often it reads it: a window
    // reads it thousands of times a tick, the replay once a millisecond, so the replay's clock
    // stands where the window's does, not a millisecond a read on.
    machine_us_ = std::max({now_us, last_us_, passes_from_us_});
  }
  if (what != Consult::kMouseStatus) return;
  // Each pass begins where the host's clock stands once the status is answered (a window
  // paces its passes); the replay's clock follows it there, before the pass computes anything.
  follow_clock(now_us);
  ++passes_;
  first_point_due_ = true;
}

void SessionRecorder::wait_begins(uint64_t now_us, uint64_t until_us) {
  if (first_point_due_) {
    passes_from_us_ = machine_us_;
    first_point_due_ = false;
  }
  in_wait_ = true;
  wait_forever_ = until_us == Host::kForever;
  wait_begin_now_ = now_us;
  if (wait_forever_) {
    wait_until_us_ = UINT64_MAX;
  } else if (until_us == tone_end_now_us_) {
    // The wait for a tone to end: the replay's tone ends where its clock stood at the tone's start.
    wait_until_us_ = std::max(machine_us_, tone_end_us_);
  } else {
    // The machine's other waits end on a tick of the timer, which both clocks count alike.
    wait_until_us_ = std::max(machine_us_, until_us);
  }
}

void SessionRecorder::wait_ends(uint64_t now_us, bool ended_by_key) {
  // Headless, a wait ends exactly at its time, or at the key that ended it; a real clock
  // overshoots a little, which the replay must not count.
  machine_us_ = ended_by_key ? std::max(machine_us_, last_us_) : std::max(machine_us_, wait_until_us_);
  (void)now_us;
  in_wait_ = false;
}

uint64_t SessionRecorder::machine_us(uint64_t now_us) const {
  if (!in_wait_) return machine_us_;
  const uint64_t waited = now_us - std::min(now_us, wait_begin_now_);
  return std::min(machine_us_ + waited, wait_until_us_);
}

// A real clock that has run more than this ahead of the count is followed; the headless
// host's own clock never is, so a headless recording holds no "clock".
constexpr uint64_t kFollowAfterUs = 2000;

void SessionRecorder::follow_clock(uint64_t now_us) {
  // Inside a wait the replay's clock is the wait's; it is followed again after it.
  if (in_wait_) return;
  const uint64_t at_us = machine_us_;
  // Where the replay stands in the host's terms: its clock less what it has yet to hold back.
  const uint64_t replay_us = at_us - std::min(held_us_, at_us);
  if (std::max(now_us, replay_us) - std::min(now_us, replay_us) <= kFollowAfterUs) return;
  lead_to(at_us);
  script_ += "clock " + seconds_text(now_us) + "\n";
  last_move_at_ = std::string::npos;
  // As the headless host sets its clock: on at once, or held for as long as it is ahead.
  held_us_ = now_us < at_us ? at_us - now_us : 0;
  if (now_us > at_us) {
    machine_us_ = now_us;
    last_us_ = now_us;
  }
}

void SessionRecorder::tone_started(uint64_t end_us, uint64_t now_us) {
  tone_end_now_us_ = end_us;
  tone_end_us_ = machine_us(now_us) + (end_us > now_us ? end_us - now_us : 0);
}

void SessionRecorder::traced(uint64_t now_us) {
  // Before the first look round after a pass the replay has no point to move its clock at.
  if (!first_point_due_) follow_clock(now_us);
}

// The headless host runs a "passes N" at the first point after the Nth status query, and a
// "wait S" at the first point whose clock has moved S on from where the wait began; so the
// wait is counted from the first point after the latest pass, or from the latest event.
void SessionRecorder::lead_to(uint64_t at_us) {
  uint64_t from_us = last_us_;
  if (passes_ > last_passes_) {
    // "passes A" then "passes B" run as "passes A+B": the second begins on the pass the first
    // ends on.
    uint64_t count = passes_ - last_passes_;
    for (; count > kMostScriptPasses; count -= kMostScriptPasses)
      script_ += "passes " + std::to_string(kMostScriptPasses) + "\n";
    script_ += "passes " + std::to_string(count) + "\n";
    from_us = first_point_due_ ? at_us : passes_from_us_;
  }
  if (at_us > from_us) {
    // A stretch longer than the longest wait is one of the machine's own waits (the error
    // trap's, for a key), which the headless clock jumps through to each script wait's end.
    // The remainder comes first, so that every later boundary lies a whole day before the
    // event, inside that wait, where the replay's clock stops on it exactly.
    const uint64_t gap = at_us - from_us;
    const uint64_t days = (gap - 1) / kMostScriptWaitUs;
    script_ += "wait " + seconds_text(gap - days * kMostScriptWaitUs) + "\n";
    for (uint64_t d = 0; d < days; ++d) script_ += "wait " + seconds_text(kMostScriptWaitUs) + "\n";
  }
  last_passes_ = passes_;
  last_us_ = at_us;
}

void SessionRecorder::event(const std::string& command, uint64_t now_us) {
  follow_clock(now_us);
  lead_to(machine_us(now_us));
  last_move_at_ = std::string::npos;
  script_ += command + "\n";
}

void SessionRecorder::key_down(uint8_t scan_code, bool with_shift, uint64_t now_us) {
  const std::string name = script_key_name(scan_code, with_shift, keys_);
  if (name.empty()) {
    event("# a key the script cannot name went down here (scan code " + std::to_string(scan_code) + ")", now_us);
    return;
  }
  event("press " + name, now_us);
}

void SessionRecorder::key_up(uint8_t scan_code, uint64_t now_us) {
  const std::string name = script_key_name(scan_code, false, keys_);
  if (name.empty()) {
    event("# a key the script cannot name went up here (scan code " + std::to_string(scan_code) + ")", now_us);
    return;
  }
  event("release " + name, now_us);
}

void SessionRecorder::mouse_move(int x, int y, uint64_t now_us) {
  const std::string command = "move " + std::to_string(x) + " " + std::to_string(y);
  // A window sends many moves between two passes; the driver shows only where the last one
  // left the pointer, so a move right after a move at the same moment takes its place.
  if (last_move_at_ != std::string::npos && passes_ == last_passes_ && machine_us(now_us) == last_us_) {
    script_.resize(last_move_at_);
  } else {
    follow_clock(now_us);
    lead_to(machine_us(now_us));
  }
  last_move_at_ = script_.size();
  script_ += command + "\n";
}

void SessionRecorder::mouse_button(MouseButton button, bool down, uint64_t now_us) {
  const char* const change = down ? "down" : "up";
  // The desktop reads the left and the right button only, and so does the script.
  if (button == MouseButton::kMiddle) {
    event(std::string("# the middle button went ") + change + " here", now_us);
    return;
  }
  event(std::string(change) + (button == MouseButton::kLeft ? " left" : " right"), now_us);
}

std::string SessionRecorder::finish(SessionEnd end, uint64_t now_us) {
  std::string out =
      "# A session recorded by vesk. The waits count the machine's own clock (a millisecond a\n"
      "# mouse status query or tick read) and passes its main loop's passes, so that\n"
      "# vesk --headless --script FILE replays it on the same passes; in a window, clock\n"
      "# lines keep the replay's clock with the window's.\n";
  // The machine began to wait for a key that nobody was left to press (the error trap's wait):
  // the run ended there, on the clock of the point before, where a "quit" would come too soon.
  const bool stuck = in_wait_ && wait_forever_ && machine_us(now_us) == machine_us_;
  if (!stuck) follow_clock(now_us);
  lead_to(machine_us(now_us));
  if (end == SessionEnd::kByHost && stuck) {
    script_ += "# the machine waits for a key here; a pass that never comes ends the replay there\npasses 1\n";
  } else if (end == SessionEnd::kByHost) {
    script_ += "quit\n";
  } else {
    // The script must outlast the program: a headless run whose script is over ends there.
    script_ += "# the program ends by itself here\nwait 1\n";
  }
  return out + script_;
}

}  // namespace vesk
