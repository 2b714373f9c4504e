#pragma once
// The window host: the PC in an SDL window, its speaker on the sound device, the clock real
// time, the main loop paced like a PC of the chosen speed, live input with the script beside it.
#include <array>
#include <cstdint>
#include <vector>

#include "host/host_base.h"
#include "host/live_script.h"
#include "host/main_loop_pace.h"
#include "host/run_clock.h"
#include "host/window/sdl_screen.h"
#include "host/window/sdl_speaker.h"
#include "host/window/window_host.h"
#include "host/usb_keymap.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace vesk {

// SDL's video, started first and ended last. Throws NoDisplayError without a display.
struct SdlVideo {
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlWindowHost : public HostBase {
 public:
  SdlWindowHost(const WindowSettings& settings, std::vector<ScriptCommand> script);

  uint64_t now_us() const override { return clock_.now_us(); }
  void consult(Consult what) override;
  bool wait_until(uint64_t until_us, WaitEnd end) override;
  void tone_start(double hertz, uint64_t start_us, uint64_t end_us) override;
  void tone_stop(uint64_t at_us) override;

 private:
  // Time and pace.
  void pace();
  void sleep_until(uint64_t until_us);
  void wait_for_events(uint64_t until_us);
  void run_script();
  void present_if_due();

  // Input (sdl_input.cpp).
  void pump();
  void handle(const SDL_Event& event);
  void handle_key(const SDL_KeyboardEvent& key);
  bool handle_host_key(const SDL_KeyboardEvent& key);
  void release_keys();
  void move_pointer(int window_x, int window_y);
  void take_screenshot();
  void toggle_mute();

  SdlVideo video_;
  RunClock clock_;
  SdlScreen window_;
  SdlSpeaker speaker_;
  LiveScript script_;
  MainLoopPace pace_;

  // When the machine last asked for the mouse status, and how often it has.
  uint64_t last_status_us_ = 0;
  uint64_t passes_ = 0;
  uint64_t last_pump_us_ = 0;
  uint64_t last_activity_us_ = 0;  // the last input or visible change: the pace drops when idle

  // What the window shows.
  PictureSnapshot shown_;
  uint64_t shown_generation_ = UINT64_MAX;
  bool shown_pointer_ = false;
  int shown_pointer_x_ = -1, shown_pointer_y_ = -1;
  bool redraw_ = true;  // the window needs drawing again (exposed, resized)
  bool present_waiting_ = false;
  uint64_t last_present_us_ = 0;
  bool presented_once_ = false;

  // Input.
  bool key_pressed_ = false;  // a key went down since the current wait began
  std::array<uint8_t, usb::kUsageCount> held_scan_{};  // the PC scan code each held key sent
  int mouse_x_ = -1, mouse_y_ = -1;  // the driver position last sent
  unsigned buttons_held_ = 0;        // bit per SDL mouse button
};

}  // namespace vesk
