// The window host: SDL's video and events, the window and the sound device under the clock,
// pace and presentation that every host with a person at it shares.
#include "host/window/sdl_window_host.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "host/window/window_host.h"

namespace vesk {
namespace {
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

SdlWindowHost::SdlWindowHost(const WindowSettings& settings, ScriptRunner script)
    : LiveHost(settings.outputs, settings.speed, std::move(script)),
      window_(settings.scale, settings.fullscreen),
      speaker_(clock()) {
  set_skip_waits(settings.skip_waits);
}

void SdlWindowHost::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  speaker_.close_when_silent();
}

void SdlWindowHost::wait_for_events(uint64_t us) {
  // Events wake a sleep of whole milliseconds; the last stretch is slept to the microsecond,
  // so that a wait (a tone waiting for the one before) ends on time rather than a millisecond
  // late.
  if (us >= kPreciseSleepUs) SDL_WaitEventTimeout(nullptr, int(us / 1000) - 1);
  else std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void SdlWindowHost::take_frame(const Picture& picture) { window_.take(picture); }

void SdlWindowHost::present() { window_.present(); }

void SdlWindowHost::tone_start(double hertz, uint64_t start_us, uint64_t end_us) {
  LiveHost::tone_start(hertz, start_us, end_us);
  speaker_.start(hertz, start_us, end_us);
}

void SdlWindowHost::tone_stop(uint64_t at_us) {
  LiveHost::tone_stop(at_us);
  speaker_.stop(at_us);
}

std::unique_ptr<HostBase> make_window_host(const WindowSettings& settings, ScriptRunner script) {
  return std::make_unique<SdlWindowHost>(settings, std::move(script));
}

}  // namespace vesk
