// The one way from a live host's events to the machine, which the window and the page share:
// keys by USB usage through the machine's key map, held keys let go as the PC's keyboard
// would, the host's own keys kept back, the pointer through the mouse driver's rule.
#include "host/live_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/pc_keys.h"
#include "machine/pointer_position.h"
#include "machine/usb_keys.h"
#include "support/noting_sink.h"

namespace vesk {
namespace {

// Its key map and pointer rule are the machine's own.
class Sink : public test::NotingSink {
 public:
  PcKey key_of_usage(int usage, bool num_lock) const override { return pc_key_of_usage(usage, num_lock); }
  PcKey key_of_char(char) const override { return {}; }
  void mouse_position_at(int x, int y, int w, int h, int& mx, int& my) const override {
    mouse_position_of_pixel(x, y, w, h, mx, my);
  }
};

class NoScreen : public PictureSource {
 public:
  Picture picture() const override { return {}; }
  std::string text_lines() const override { return {}; }
};

// A live host whose events come from the test; Print Screen is its own key.
class TestLiveHost : public LiveHost {
 public:
  TestLiveHost() : LiveHost(HostOutputs{}, 1000, {}) {}
  using LiveHost::handle;
  int host_keys = 0;

 private:
  void pump() override {}
  void wait_for_events(uint64_t) override {}
  void take_frame(const Picture&) override {}
  void present() override {}
  bool host_key(const HostEvent& key) override {
    if (key.usage != usb::kPrintScreen) return false;
    ++host_keys;
    return true;
  }
};

HostEvent key(HostEvent::Kind kind, int usage, bool num_lock = false) {
  HostEvent e(kind);
  e.usage = usage;
  e.num_lock = num_lock;
  return e;
}

HostEvent pointer(HostEvent::Kind kind, int x, int y, int w, int h) {
  HostEvent e(kind);
  e.x = x;
  e.y = y;
  e.picture_width = w;
  e.picture_height = h;
  return e;
}

TEST(LiveHostEvents, EachEventReachesTheMachineAsThePcWouldHaveIt) {
  constexpr auto kDown = HostEvent::kKeyDown, kUp = HostEvent::kKeyUp;
  struct Case {
    const char* what;
    std::vector<HostEvent> events;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a key", {key(kDown, 4), key(kUp, 4)}, {"down 30", "up 30"}},
      {"a key the PC has not", {key(kDown, usb::kLeftGui), key(kUp, usb::kLeftGui)}, {}},
      {"the host's own key", {key(kDown, usb::kPrintScreen), key(kUp, usb::kPrintScreen)}, {}},
      {"both Ctrl keys: let go when both are up",
       {key(kDown, 224), key(kDown, 228), key(kUp, 224), key(kUp, 228)},
       {"down 29", "down 29", "up 29"}},
      {"the keypad with Num Lock and without", {key(kDown, 89, true), key(kUp, 89), key(kDown, 89)},
       {"down 2", "up 2", "down " + std::to_string(scan::kEnd)}},
      {"the keypad's +", {key(kDown, 87)}, {"down 13 shift"}},
      {"a held key when the focus goes", {key(kDown, 4), HostEvent(HostEvent::kFocusLost)}, {"down 30", "up 30"}},
      {"the pointer over each mode's picture, the same position once",
       {pointer(HostEvent::kPointer, 160, 100, 320, 200), pointer(HostEvent::kPointer, 160, 100, 320, 200),
        pointer(HostEvent::kPointer, 639, 399, 640, 400), pointer(HostEvent::kPointer, 5, 6, 640, 480)},
       {"move 320 100", "move 632 192", "move 5 6"}},
      {"no picture shown yet", {pointer(HostEvent::kPointer, 5, 6, 0, 0)}, {}},
      {"a press moves the pointer first",
       {pointer(HostEvent::kButtonDown, 7, 8, 640, 480), pointer(HostEvent::kButtonUp, 7, 8, 640, 480)},
       {"move 7 8", "press left", "release left"}},
  };
  for (const Case& c : cases) {
    TestLiveHost host;
    NoScreen screen;
    Sink sink;
    host.connect(screen, sink);
    for (const HostEvent& e : c.events) host.handle(e);
    EXPECT_EQ(sink.calls, c.calls) << c.what;
  }
}

TEST(LiveHostEvents, TheHostKeepsItsOwnKeysAndAClosedWindowEndsTheRun) {
  TestLiveHost host;
  NoScreen screen;
  Sink sink;
  host.connect(screen, sink);
  host.handle(key(HostEvent::kKeyDown, usb::kPrintScreen));
  EXPECT_EQ(host.host_keys, 1);
  EXPECT_THROW(host.handle(HostEvent(HostEvent::kClose)), HostEnd);
  EXPECT_TRUE(sink.calls.empty());
}

}  // namespace
}  // namespace vesk
