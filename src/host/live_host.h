#pragma once
// What a host with a person at it does, whatever shows the picture: a real clock, the main
// loop paced like a PC of the chosen speed and slowed while idle, waits that end at their time
// or at a key, the picture presented when it changed and at most 60 times a second, keys held
// and let go as the PC's keyboard would, and the input script beside the live input. The SDL
// window and the web page each say how they fetch events, sleep and show a frame; both hand
// their events on in one form, which takes one way to the machine.
#include <array>
#include <cstdint>
#include <vector>

#include "host/host_base.h"
#include "host/input_script.h"
#include "host/script_runner.h"
#include "host/main_loop_pace.h"
#include "host/run_clock.h"
#include "host/usb_usages.h"

namespace vesk {

// One thing a person did at a live host, in the host's own terms.
struct HostEvent {
  enum Kind { kKeyDown, kKeyUp, kPointer, kButtonDown, kButtonUp, kFocusLost, kRedraw, kClose };
  explicit HostEvent(Kind k) : kind(k) {}
  Kind kind;
  // Keys: the USB usage, the keypad's Num Lock, an Alt key held, a press the keyboard repeats.
  int usage = 0;
  bool num_lock = false, alt = false, repeat = false;
  // The pointer and the buttons: the pixel under the pointer of the picture shown, which is
  // picture_width x picture_height (0: none shown yet).
  int x = 0, y = 0, picture_width = 0, picture_height = 0;
  MouseButton button = MouseButton::kLeft;
};

class LiveHost : public HostBase {
 public:
  LiveHost(HostOutputs outputs, int speed, ScriptRunner script);

  void connect(const PictureSource& screen, InputSink& input) override;
  uint64_t now_us() const override { return clock_.now_us(); }
  void consult(Consult what) override;
  bool wait_until(uint64_t until_us, WaitEnd end) override;
  // The machine's own pauses (the boot picture, the shutdown, the boot's tick loops) pass at
  // once while nobody holds a key or button and no tone sounds: the clock jumps over them as
  // the headless host's does, so the run shows and traces what a normal one does.
  void set_skip_waits(bool skip) { skip_waits_ = skip; }

 protected:
  // Hands every event that came in since the last call to the calls below.
  virtual void pump() = 0;
  // Sleeps for at most us microseconds, less when an event comes in.
  virtual void wait_for_events(uint64_t us) = 0;
  // The picture looks different: what the next present shows.
  virtual void take_frame(const Picture& picture) = 0;
  virtual void present() = 0;

  // Events, as pump finds them: every host hands each one here.
  void handle(const HostEvent& event);
  // A key press the host keeps for itself (fullscreen, screenshot, sound): true when it took it.
  virtual bool host_key(const HostEvent& key) = 0;
  void redraw() { redraw_ = true; }  // the shown picture was lost (exposed, resized)
  const RunClock& clock() const { return clock_; }
  uint64_t passes() const { return passes_; }  // mouse status queries answered

 private:
  void pace();
  void sleep_until(uint64_t until_us);
  void wait_for_events_until(uint64_t until_us);
  void run_script();
  void present_if_due();
  bool any_key_held() const;
  bool hands_still() const;
  void skip_toward(uint64_t until_us);
  // A key is known by its USB usage; the machine says which PC key it is at the press.
  void key_pressed(int usage, bool num_lock);
  void key_released(int usage);
  void release_keys();  // the keyboard went to another window
  void pointer_moved(const HostEvent& at);
  void button_changed(MouseButton button, bool down);
  void activity() { last_activity_us_ = clock_.now_us(); }

  RunClock clock_;
  ScriptRunner script_;
  MainLoopPace pace_;
  bool skip_waits_ = false;
  bool tick_read_last_ = false;  // the latest consult read the tick counter

  // When the machine last asked for the mouse status, and how often it has.
  uint64_t last_status_us_ = 0;
  uint64_t passes_ = 0;
  uint64_t last_pump_us_ = 0;
  uint64_t last_activity_us_ = 0;  // the last input or visible change: the pace drops when idle

  // What is shown.
  uint64_t shown_generation_ = UINT64_MAX;
  Picture::Overlay shown_pointer_;  // where the pointer was, with pixels not kept
  bool redraw_ = true;
  bool present_waiting_ = false;
  uint64_t last_present_us_ = 0;
  bool presented_once_ = false;

  // Input.
  bool key_pressed_ = false;  // a key went down since the current wait began
  std::array<uint8_t, usb::kUsageCount> held_scan_{};  // the PC key each held key sent
  int mouse_x_ = -1, mouse_y_ = -1;  // the driver position last sent
  unsigned buttons_held_ = 0;        // bit per MouseButton
};

}  // namespace vesk
