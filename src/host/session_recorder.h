#pragma once
// The session as an input script that replays it on the headless host: every key, pointer move
// and button the machine received, with the wait before each in the machine's own terms. The
// headless clock moves a millisecond at each mouse status query and tick read and jumps over a
// wait, so the recorder counts the same way rather than in real time: the main loop's passes
// become "passes N" (the mouse status queries between two events), a pause that an event fell
// into becomes "wait S" from where the pause began. A run recorded headless replays exactly; a
// run in the window replays with the same events on the same passes, and where the window's
// real clock has run ahead of that count (an idle desktop, a person's pause) "clock S" moves the
// replay's clock on to the window's at each event, trace line and wait, so that the replay's
// trace keeps the window's times.
#include <cstdint>
#include <string>

#include "host/host.h"

namespace vesk {

enum class SessionEnd { kByMachine, kByHost };  // the program or a fatal error; the host

class SessionRecorder {
 public:
  // keys: the machine behind the host, which says what the script's key names are on the PC.
  explicit SessionRecorder(const InputSink& keys) : keys_(keys) {}

  // The machine consults the host: before (the clock moves) and after (a pass is counted), with
  // the host's clock as the answer comes.
  void consult_begins(Consult what);
  void consult_ends(Consult what, uint64_t now_us);
  // The machine waits; now_us is the host's clock as the wait begins and ends.
  void wait_begins(uint64_t now_us, uint64_t until_us);
  void wait_ends(uint64_t now_us, bool ended_by_key);

  // The machine traces an event, or starts a tone that ends at end_us, at the host's clock now_us.
  void traced(uint64_t now_us);
  void tone_started(uint64_t end_us, uint64_t now_us);

  // What reached the machine, at the host's clock now_us.
  void key_down(uint8_t scan_code, bool with_shift, uint64_t now_us);
  void key_up(uint8_t scan_code, uint64_t now_us);
  void mouse_move(int x, int y, uint64_t now_us);
  void mouse_button(MouseButton button, bool down, uint64_t now_us);

  // The run is over: the wait to its end, then "quit" when the host ended it (the replay ends at
  // the same moment), or a second more when the program ended itself (the program ends the
  // replay as it did the run). Returns the whole script.
  std::string finish(SessionEnd end, uint64_t now_us);

 private:
  uint64_t machine_us(uint64_t now_us) const;
  void event(const std::string& command, uint64_t now_us);
  void lead_to(uint64_t at_us);  // the passes and wait from the last event to here
  void follow_clock(uint64_t now_us);  // the replay's clock moved on to the host's, when behind

  const InputSink& keys_;
  std::string script_;
  uint64_t machine_us_ = 0;  // the clock as the headless host would have it
  uint64_t held_us_ = 0;     // and its steps that pass without moving it, after a "clock"
  uint64_t passes_ = 0;
  bool first_point_due_ = false;    // a pass was counted and no point has seen it yet
  uint64_t passes_from_us_ = 0;     // the clock at the first point after the latest pass
  uint64_t last_passes_ = 0, last_us_ = 0;  // where the latest event came
  size_t last_move_at_ = std::string::npos;  // where the script's last line begins, when it is a move
  bool in_wait_ = false;
  bool wait_forever_ = false;  // the machine waits for a key alone
  uint64_t wait_begin_now_ = 0;
  uint64_t wait_until_us_ = 0;  // the wait's end on the clock the headless host would have
  uint64_t tone_end_now_us_ = UINT64_MAX, tone_end_us_ = 0;  // the latest tone's end, on both clocks
};

}  // namespace vesk
