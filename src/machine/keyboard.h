#pragma once
// The BIOS keyboard: key presses turned into (character, scan code) pairs the way the BIOS
// does it, with the Shift, Ctrl and Alt state, and a queue of 15 keys. Shift, Ctrl and Alt
// themselves are never queued.
#include <cstdint>
#include <deque>

#include "machine/bytes.h"

namespace vesk {

struct BiosKey {
  uint8_t character = 0;  // 0 for a key without a character code
  uint8_t scan = 0;       // the scan code, or the BIOS's extended code
};

// The BIOS pair of a key with the given modifiers held; false when the BIOS queues nothing.
bool bios_key(uint8_t scan_code, bool shift, bool ctrl, bool alt, BiosKey& out);

class Keyboard {
 public:
  static constexpr size_t kQueueSize = 15;
  void key_down(uint8_t scan_code, bool with_shift);
  void key_up(uint8_t scan_code);
  // "" when nothing is queued, one character, or character 0 and the scan code.
  Bytes pollkey();

 private:
  std::deque<BiosKey> queue_;
  bool left_shift_ = false, right_shift_ = false, ctrl_ = false, alt_ = false;
};

}  // namespace vesk
