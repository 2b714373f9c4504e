// The window host's clock, pace, waits and presentation. The desktop's main loop has no wait
// of its own, so the host holds each mouse status answer back to the chosen pace.
// While nobody touches the mouse or the keys and the picture stays as it is, every pass of the
// main loop does what the one before did (its window scripts read the same files and paint the
// same pixels), so the host lets fewer of them run; the first event wakes it at once and the
// pace is full again from that pass on.
#include "host/window/sdl_window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/window/window_host.h"

namespace vesk {
namespace {
constexpr uint64_t kPumpIntervalUs = 4000;  // events are looked at no more often than this
constexpr uint64_t kFrameUs = 16667;        // at most 60 pictures a second
// A loop that reads the keyboard or the timer without asking for the mouse (a wait of its own)
// is held to the same pace once the mouse has not been asked for this long.
constexpr uint64_t kBusyLoopUs = 100000;
constexpr uint64_t kLongestSleepUs = 250000;  // a long wait still looks round now and then
constexpr uint64_t kIdleAfterUs = 1000000;    // no input and no change of the picture for this long
constexpr uint64_t kPreciseSleepUs = 2000;
}  // namespace

SdlVideo::SdlVideo() {
  static const char* const kNoDisplay = "no display to open a window on; run with --headless for no window";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw NoDisplayError(kNoDisplay);
  // Without a display SDL falls back on drivers that draw into memory nobody sees; a window
  // there would run the desktop unseen. They count only when SDL_VIDEODRIVER asks for them.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool unseen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                                 SDL_strcmp(driver, "evdev") == 0);
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (unseen && !(asked && *asked)) {
    SDL_Quit();
    throw NoDisplayError(kNoDisplay);
  }
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

SdlWindowHost::SdlWindowHost(const WindowSettings& settings, std::vector<ScriptCommand> script)
    : HostBase(settings.outputs),
      window_(settings.scale, settings.fullscreen),
      speaker_(clock_),
      script_(std::move(script)),
      pace_(settings.speed) {}

void SdlWindowHost::consult(Consult what) {
  const uint64_t now = clock_.now_us();
  if (now - last_pump_us_ >= kPumpIntervalUs) {
    last_pump_us_ = now;
    pump();
    present_if_due();
  }
  if (what == Consult::kMouseStatus) {
    pace();
    last_status_us_ = clock_.now_us();
  } else if (now - last_status_us_ > kBusyLoopUs) {
    pace();
  }
  run_script();
  if (what == Consult::kMouseStatus) ++passes_;
}

void SdlWindowHost::pace() {
  const uint64_t now = clock_.now_us();
  // A hand that holds a button or a key still is no idle hand: the desktop may be beeping or
  // dragging for it.
  const bool held = buttons_held_ != 0 || std::any_of(held_scan_.begin(), held_scan_.end(), [](uint8_t s) { return s != 0; });
  const bool idle = script_.done() && !held && now - last_activity_us_ > kIdleAfterUs;
  if (const uint64_t until = pace_.answer(now, idle)) sleep_until(until);
}

void SdlWindowHost::sleep_until(uint64_t until_us) {
  const uint64_t activity_before = last_activity_us_;
  for (;;) {
    pump();
    present_if_due();
    const uint64_t now = clock_.now_us();
    if (now >= until_us) return;
    if (last_activity_us_ != activity_before) {
      // The user's hand is answered by the next pass, not at the end of the sleep.
      pace_.wake(now);
      return;
    }
    wait_for_events(until_us);
  }
}

// Sleeps until until_us, an event, the script's next timed command or a picture held back by
// the frame rate, whichever comes first.
void SdlWindowHost::wait_for_events(uint64_t until_us) {
  uint64_t wake = std::min(until_us, script_.wake_us());
  if (present_waiting_) wake = std::min(wake, last_present_us_ + kFrameUs);
  const uint64_t now = clock_.now_us();
  if (wake <= now) return;
  const uint64_t us = std::min(wake - now, kLongestSleepUs);
  // Events wake a sleep of whole milliseconds; the last stretch is slept to the microsecond,
  // so that a wait (a tone waiting for the one before) ends on time rather than a millisecond
  // late.
  if (us >= kPreciseSleepUs) SDL_WaitEventTimeout(nullptr, int(us / 1000) - 1);
  else std::this_thread::sleep_for(std::chrono::microseconds(us));
}

bool SdlWindowHost::wait_until(uint64_t until_us, WaitEnd end) {
  key_pressed_ = false;
  for (;;) {
    pump();
    run_script();
    present_if_due();
    if (end == WaitEnd::kAtTimeOrKeyPress && key_pressed_) return true;
    if (clock_.now_us() >= until_us) return false;
    wait_for_events(until_us);
  }
}

void SdlWindowHost::run_script() {
  if (script_.done() || !input_) return;
  const auto output = [this](const ScriptCommand& c) {
    if (c.op == ScriptOp::kShot) save_shot(c.file);
    else save_text(c.file);
  };
  if (script_.run_due(clock_.now_us(), passes_, *input_, output)) key_pressed_ = true;
}

void SdlWindowHost::present_if_due() {
  if (!screen_) return;
  const Picture p = screen_->picture();
  const bool touched = !presented_once_ || p.generation != shown_generation_ ||
                       p.pointer_visible != shown_pointer_ ||
                       (p.pointer_visible && (p.pointer_x != shown_pointer_x_ || p.pointer_y != shown_pointer_y_));
  if (!touched && !redraw_) return;
  const uint64_t now = clock_.now_us();
  if (presented_once_ && now - last_present_us_ < kFrameUs) {
    present_waiting_ = true;
    return;
  }
  present_waiting_ = false;
  if (touched) {
    shown_generation_ = p.generation;
    shown_pointer_ = p.pointer_visible;
    shown_pointer_x_ = p.pointer_x;
    shown_pointer_y_ = p.pointer_y;
    // Most passes paint what is there already; only a picture that looks different is shown.
    if (!shown_.same_as(p)) {
      last_activity_us_ = now;
      shown_.keep(p);
      window_.take(p);
      redraw_ = true;
    }
  }
  if (!redraw_) return;
  window_.present();
  presented_once_ = true;
  last_present_us_ = now;
  redraw_ = false;
}

void SdlWindowHost::tone_start(double hertz, uint64_t start_us, uint64_t end_us) {
  HostBase::tone_start(hertz, start_us, end_us);
  speaker_.start(hertz, start_us, end_us);
}

void SdlWindowHost::tone_stop(uint64_t at_us) {
  HostBase::tone_stop(at_us);
  speaker_.stop(at_us);
}

std::unique_ptr<HostBase> make_window_host(const WindowSettings& settings, std::vector<ScriptCommand> script) {
  return std::make_unique<SdlWindowHost>(settings, std::move(script));
}

}  // namespace vesk
