#pragma once
// An input sink for host tests that notes, one word a call, what reaches the machine; each test
// says how the machine names keys and places the pointer.
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

namespace vesk::test {

class NotingSink : public InputSink {
 public:
  std::vector<std::string> calls;
  void key_down(uint8_t scan, bool with_shift) override {
    calls.push_back("down " + std::to_string(scan) + (with_shift ? " shift" : ""));
  }
  void key_up(uint8_t scan) override { calls.push_back("up " + std::to_string(scan)); }
  void mouse_move(int x, int y) override { calls.push_back("move " + std::to_string(x) + " " + std::to_string(y)); }
  void mouse_button(MouseButton b, bool down) override {
    calls.push_back(std::string(down ? "press " : "release ") + (b == MouseButton::kLeft ? "left" : "right"));
  }
  void mouse_position(int& x, int& y) const override { x = y = 0; }
};

}  // namespace vesk::test
