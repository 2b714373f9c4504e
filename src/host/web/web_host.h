#pragma once
// The web host: the PC in a web page. The picture on a canvas scaled with sharp pixels, the
// mouse and the keys from the page's DOM events, the speaker through Web Audio, the trace on
// the browser's console. The page runs the machine under Asyncify: every sleep hands the
// browser its turn to paint and to deliver events.
#include <cstdint>
#include <string>
#include <vector>

#include "host/dom_key_codes.h"
#include "host/usb_usages.h"
#include "host/live_host.h"
#include "host/display_layout.h"

struct EmscriptenKeyboardEvent;

namespace vesk {

class WebHost : public LiveHost {
 public:
  explicit WebHost(int speed);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void tone_start(double hertz, uint64_t start_us, uint64_t end_us) override;
  void tone_stop(uint64_t at_us) override;
  void trace(std::string_view event) override;
  // The run is over: the page keeps showing its last picture, which the frame rate may have
  // held back.
  void finish() override;

  // The desktop directory a person loaded while this host ran, which ended the run; "" when
  // the run ended otherwise.
  const std::string& loaded_desk() const { return loaded_desk_; }

  // Queues one DOM event, from the browser's event callbacks; pump hands them on in order.
  struct Event {
    enum Kind { kKeyDown, kKeyUp, kMouseMove, kMouseDown, kMouseUp, kBlur, kResize };
    explicit Event(Kind k) : kind(k) {}
    Kind kind;
    int usage = 0;          // keys: the USB usage of KeyboardEvent.code
    bool num_lock = false;  // keys: the keypad's Num Lock, as the key typed shows it
    bool repeat = false;
    double client_x = 0, client_y = 0;  // pointer events: the position in the picture's pixels
    int button = 0;  // DOM numbering: 0 left, 1 middle, 2 right
  };
  void queue(const Event& event);

 private:
  void pump() override;
  void wait_for_events(uint64_t us) override;
  void take_frame(const Picture& picture) override;
  void present() override;

  void handle(const Event& event);
  bool host_key(const HostEvent& key) override;
  HostEvent pointer_event(HostEvent::Kind kind, double x, double y) const;
  void place_canvas();

  std::vector<Event> events_;
  std::string loaded_desk_;
  uint64_t last_yield_us_ = 0;
  int shown_width_ = 0, shown_height_ = 0;  // the picture on the canvas; 0 before the first
  std::vector<uint32_t> rgba_;  // its pixels as the canvas takes them
};

}  // namespace vesk
