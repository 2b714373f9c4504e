// The clock, pace, waits and presentation of a host with a person at it. The desktop's main
// loop has no wait of its own, so the host holds each mouse status answer back to the chosen
// pace. While nobody touches the mouse or the keys and the picture stays as it is, every pass
// of the main loop does what the one before did (its window scripts read the same files and
// paint the same pixels), so the host lets fewer of them run; the first event wakes it at once
// and the pace is full again from that pass on.
#include "host/live_host.h"

#include <algorithm>

#include "host/headless_host.h"
#include "host/stop_signal.h"

namespace vesk {
namespace {
constexpr uint64_t kPumpIntervalUs = 4000;  // events are looked at no more often than this
constexpr uint64_t kFrameUs = 16667;        // at most 60 pictures a second
// A loop that reads the keyboard or the timer without asking for the mouse (a wait of its own)
// is held to the same pace once the mouse has not been asked for this long.
constexpr uint64_t kBusyLoopUs = 100000;
constexpr uint64_t kLongestSleepUs = 250000;  // a long wait still looks round now and then
constexpr uint64_t kIdleAfterUs = 1000000;    // no input and no change of the picture for this long
constexpr uint64_t kTickLoopStepUs = HeadlessHost::kConsultStepUs;  // the headless host's step for a tick read
}  // namespace

LiveHost::LiveHost(HostOutputs outputs, int speed, ScriptRunner script)
    : HostBase(std::move(outputs)), script_(std::move(script)), pace_(speed) {}

void LiveHost::connect(const PictureSource& screen, InputSink& input) {
  clock_.restart();
  HostBase::connect(screen, input);
}

void LiveHost::consult(Consult what) {
  if (stop_signal()) throw HostEnd{};
  const uint64_t now = clock_.now_us();
  if (now - last_pump_us_ >= kPumpIntervalUs) {
    last_pump_us_ = now;
    pump();
    present_if_due();
    write_wav_before(now);
  }
  // A tick read right after another one is a loop that waits on the tick counter (the boot's
  // progress lines): skipping, its clock runs a millisecond a read, as the headless one does.
  const bool tick_loop = what == Consult::kTickRead && tick_read_last_;
  tick_read_last_ = what == Consult::kTickRead;
  if (tick_loop && skip_waits_ && hands_still()) {
    skip_toward(clock_.now_us() + kTickLoopStepUs);
  } else if (what == Consult::kMouseStatus) {
    // The first pass is due when it comes: the boot before it is no lag to catch up on.
    if (passes_ == 0) pace_.wake(clock_.now_us());
    pace();
    last_status_us_ = clock_.now_us();
  } else if (now - last_status_us_ > kBusyLoopUs) {
    pace();
  }
  run_script();
  if (what == Consult::kMouseStatus) ++passes_;
}

bool LiveHost::any_key_held() const {
  return std::any_of(held_scan_.begin(), held_scan_.end(), [](uint8_t s) { return s != 0; });
}

void LiveHost::pace() {
  const uint64_t now = clock_.now_us();
  // A hand that holds a button or a key still is no idle hand: the desktop may be beeping or
  // dragging for it.
  const bool held = buttons_held_ != 0 || any_key_held();
  // A tone that sounds or is still to come keeps the desktop awake too: it goes on with what
  // comes after it at the tone's end.
  const bool sounding = !tones().empty() && tones().back().end_us > now;
  const bool idle = script_.done() && !held && !sounding && now - last_activity_us_ > kIdleAfterUs;
  if (const uint64_t until = pace_.answer(now, idle)) sleep_until(until);
}

void LiveHost::sleep_until(uint64_t until_us) {
  const uint64_t activity_before = last_activity_us_;
  for (;;) {
    // A signal cuts a sleep short (the wait for events returns), and ends the run from here.
    if (stop_signal()) throw HostEnd{};
    pump();
    const uint64_t now = clock_.now_us();
    if (last_activity_us_ != activity_before) {
      // The user's hand is answered by the next pass, not at the end of the sleep, and before
      // any frame: the frame after that pass shows what the hand did.
      pace_.wake(now);
      return;
    }
    present_if_due();
    if (now >= until_us) return;
    wait_for_events_until(until_us);
  }
}

// Sleeps until until_us, an event, the script's next timed command or a picture held back by
// the frame rate, whichever comes first.
void LiveHost::wait_for_events_until(uint64_t until_us) {
  uint64_t wake = std::min(until_us, script_.wake_us());
  if (present_waiting_) wake = std::min(wake, last_present_us_ + kFrameUs);
  const uint64_t now = clock_.now_us();
  if (wake <= now) return;
  wait_for_events(std::min(wake - now, kLongestSleepUs));
}

bool LiveHost::wait_until(uint64_t until_us, WaitEnd end) {
  key_pressed_ = false;
  for (;;) {
    if (stop_signal()) throw HostEnd{};
    pump();
    run_script();
    present_if_due();
    // No pass runs while the machine waits, as on the PC: the pace goes on from the wait's end
    // rather than catching up at once on the passes the wait held back.
    if (end == WaitEnd::kAtTimeOrKeyPress && key_pressed_) {
      pace_.wake(clock_.now_us());
      return true;
    }
    if (clock_.now_us() >= until_us) {
      pace_.wake(clock_.now_us());
      return false;
    }
    // A pause that a key may end is the program waiting on time alone; a tone's wait is sound.
    if (skip_waits_ && end == WaitEnd::kAtTimeOrKeyPress && until_us != kForever && hands_still()) {
      skip_toward(until_us);
      continue;
    }
    wait_for_events_until(until_us);
  }
}

// Nobody holds a key or a button and no tone sounds: skipping time changes nothing the user
// would see or hear but the wait.
bool LiveHost::hands_still() const {
  const bool sounding = !tones().empty() && tones().back().end_us > clock_.now_us();
  return buttons_held_ == 0 && !any_key_held() && !sounding;
}

// The clock jumps to until_us, or to the script's next timed command when that comes first, so
// that the script's commands run at their time as on the headless host.
void LiveHost::skip_toward(uint64_t until_us) {
  const uint64_t target = std::min(until_us, script_.wake_us());
  const uint64_t now = clock_.now_us();
  if (target > now) clock_.skip(target - now);
}

void LiveHost::run_script() {
  if (script_.done() || !input_) return;
  const auto output = [this](const ScriptCommand& c) {
    // A recording's clock in the window: the time it stands for passes at once, as a skipped wait.
    if (c.op == ScriptOp::kClock) clock_.skip(c.amount - std::min(c.amount, clock_.now_us()));
    else if (c.op == ScriptOp::kShot) save_shot(c.file);
    else save_text(c.file);
  };
  if (script_.run_due(clock_.now_us(), passes_, *input_, output)) key_pressed_ = true;
}

void LiveHost::present_if_due() {
  if (!screen_) return;
  const Picture p = screen_->picture();
  const Picture::Overlay& o = p.pointer, &was = shown_pointer_;
  const bool touched = !presented_once_ || p.generation != shown_generation_ || o.x != was.x || o.y != was.y ||
                       o.width != was.width || o.height != was.height;
  if (!touched && !redraw_) return;
  const uint64_t now = clock_.now_us();
  if (presented_once_ && now - last_present_us_ < kFrameUs) {
    present_waiting_ = true;
    return;
  }
  present_waiting_ = false;
  if (touched) {
    shown_generation_ = p.generation;
    shown_pointer_ = {o.x, o.y, o.width, o.height, nullptr};
    last_activity_us_ = now;
    take_frame(p);
    redraw_ = true;
  }
  if (!redraw_) return;
  present();
  presented_once_ = true;
  last_present_us_ = now;
  redraw_ = false;
}

void LiveHost::handle(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::kKeyDown:
      activity();
      if (host_key(event)) return;
      key_pressed(event.usage, event.num_lock);
      return;
    case HostEvent::kKeyUp:
      activity();
      key_released(event.usage);
      return;
    case HostEvent::kPointer:
      activity();
      pointer_moved(event);
      return;
    case HostEvent::kButtonDown:
    case HostEvent::kButtonUp:
      activity();
      pointer_moved(event);
      button_changed(event.button, event.kind == HostEvent::kButtonDown);
      return;
    case HostEvent::kFocusLost:
      release_keys();
      return;
    case HostEvent::kRedraw:
      redraw();
      return;
    case HostEvent::kClose:
      throw HostEnd{};
  }
}

void LiveHost::key_pressed(int usage, bool num_lock) {
  if (usage < 0 || usage >= usb::kUsageCount || !input_) return;
  const PcKey key = input_->key_of_usage(usage, num_lock);
  if (key.scan == 0) return;
  // A held key repeats its press, as the PC's keyboard does; the BIOS queues each one.
  held_scan_[size_t(usage)] = key.scan;
  key_pressed_ = true;
  input_->key_down(key.scan, key.with_shift);
}

void LiveHost::key_released(int usage) {
  if (usage < 0 || usage >= usb::kUsageCount || !input_) return;
  const uint8_t scan = held_scan_[size_t(usage)];
  if (scan == 0) return;  // its press went to the host, or came before the host had the keys
  held_scan_[size_t(usage)] = 0;
  // Two keys may send one PC key (both Ctrl keys do): the PC lets go only when both are up.
  for (uint8_t other : held_scan_)
    if (other == scan) return;
  input_->key_up(scan);
}

void LiveHost::release_keys() {
  // Keys let go while another window has the keyboard would stay held on the PC for good.
  for (size_t usage = 0; usage < held_scan_.size(); ++usage) key_released(int(usage));
}

void LiveHost::pointer_moved(const HostEvent& at) {
  if (!input_ || at.picture_width <= 0 || at.picture_height <= 0) return;  // nothing shown yet
  int x = 0, y = 0;
  input_->mouse_position_at(at.x, at.y, at.picture_width, at.picture_height, x, y);
  if (x == mouse_x_ && y == mouse_y_) return;
  mouse_x_ = x;
  mouse_y_ = y;
  input_->mouse_move(x, y);
}

void LiveHost::button_changed(MouseButton button, bool down) {
  const unsigned bit = 1u << unsigned(button);
  buttons_held_ = down ? buttons_held_ | bit : buttons_held_ & ~bit;
  if (input_) input_->mouse_button(button, down);
}

}  // namespace vesk
