#pragma once
// The window host: the PC in an SDL window, its speaker on the sound device, the clock real
// time, the main loop paced like a PC of the chosen speed, live input with the script beside it.
#include <cstdint>
#include <vector>

#include "host/live_host.h"
#include "host/window/sdl_screen.h"
#include "host/window/sdl_speaker.h"
#include "host/window/window_host.h"

union SDL_Event;

namespace vesk {

// SDL's video, started first and ended last. Throws NoDisplayError without a display.
struct SdlVideo {
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlWindowHost : public LiveHost {
 public:
  SdlWindowHost(const WindowSettings& settings, ScriptRunner script);

  void tone_start(double hertz, uint64_t start_us, uint64_t end_us) override;
  void tone_stop(uint64_t at_us) override;

 private:
  void pump() override;
  void wait_for_events(uint64_t us) override;
  void take_frame(const Picture& picture) override;
  void present() override;

  // Input (sdl_input.cpp).
  void handle(const SDL_Event& event);
  HostEvent pointer_event(HostEvent::Kind kind, int window_x, int window_y) const;
  bool host_key(const HostEvent& key) override;
  void take_screenshot();
  void toggle_mute();

  SdlVideo video_;
  SdlScreen window_;
  SdlSpeaker speaker_;
};

}  // namespace vesk
