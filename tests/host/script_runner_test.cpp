// The input script in the window: commands at their real times and passes, then live input.
#include "host/script_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/pc_keys.h"
#include "machine/usb_keys.h"
#include "support/noting_sink.h"

namespace vesk {
namespace {

// Keys as the machine reads them; the pointer where the test puts it.
class Sink : public test::NotingSink {
 public:
  PcKey key_of_usage(int usage, bool num_lock) const override { return pc_key_of_usage(usage, num_lock); }
  PcKey key_of_char(char c) const override {
    PcKey k;
    scan::scan_of_char(c, k.scan, k.with_shift);
    return k;
  }
  void mouse_position_at(int x, int y, int, int, int& mx, int& my) const override {
    mx = x;
    my = y;
  }
};

TEST(ScriptRunner, CommandsWaitForTheirTimeAndPassesThenTheScriptLeavesTheRunToLiveInput) {
  ScriptRunner script(parse_script("wait 0.5\nkey A\npasses 2\nclick 10 20\nshot x.png\n"));
  Sink sink;
  std::vector<std::string> shots;
  const auto output = [&](const ScriptCommand& c) { shots.push_back(c.file); };

  EXPECT_FALSE(script.run_due(1000, 0, sink, output));
  EXPECT_EQ(script.wake_us(), 501000u);
  EXPECT_FALSE(script.run_due(500999, 0, sink, output));
  EXPECT_TRUE(sink.calls.empty());

  EXPECT_TRUE(script.run_due(501000, 7, sink, output));  // the key went down
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"down 30 shift", "up 30"}));
  EXPECT_EQ(script.wake_us(), UINT64_MAX);  // waiting for passes, not for time
  script.run_due(900000, 8, sink, output);
  EXPECT_EQ(sink.calls.size(), 2u);
  script.run_due(900000, 9, sink, output);  // two passes after the key: the click begins
  EXPECT_EQ(sink.calls.back(), "press left");
  script.run_due(900000, 11, sink, output);
  EXPECT_EQ(sink.calls.back(), "release left");
  EXPECT_TRUE(shots.empty());
  script.run_due(900000, 13, sink, output);  // the click's last two passes
  EXPECT_EQ(shots, (std::vector<std::string>{"x.png"}));
  EXPECT_TRUE(script.done());
  EXPECT_NO_THROW(script.run_due(2000000, 20, sink, output));  // no end of the run
}

TEST(ScriptRunner, QuitEndsTheRun) {
  ScriptRunner script(parse_script("move 1 2\nquit\nkey a\n"));
  Sink sink;
  EXPECT_THROW(script.run_due(0, 0, sink, [](const ScriptCommand&) {}), HostEnd);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"move 1 2"}));
  EXPECT_TRUE(script.done());
}

}  // namespace
}  // namespace vesk
