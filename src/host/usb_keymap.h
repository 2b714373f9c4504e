#pragma once
// The keys of a USB keyboard as the PC's keyboard would send them: USB usage numbers (page 7,
// the numbering SDL's scancodes follow) to PC scan codes (set 1). Keys sit where they sit on
// a US keyboard; the machine's BIOS turns them into characters.
#include <cstdint>

namespace vesk {

struct PcKey {
  uint8_t scan = 0;         // 0: the PC has no such key
  bool with_shift = false;  // typed as with Shift held (the keypad's + is the main row's Shift+=)
  bool operator==(const PcKey&) const = default;
};

namespace usb {
// The usages the window host treats itself rather than passing them on.
constexpr int kPrintScreen = 70, kPause = 72, kEnter = 40, kKeypadEnter = 88;
constexpr int kUsageCount = 256;
}  // namespace usb

// The PC key of a usage. With Num Lock on the keypad types digits and the point, with it off
// it moves the cursor, as the PC's keypad does.
PcKey pc_key_of_usage(int usage, bool num_lock);

}  // namespace vesk
