#pragma once
// PC scan codes (set 1) of the keys the hosts hand to the machine.
#include <cstdint>

namespace vesk::scan {
constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C, kCtrl = 0x1D,
                  kLeftShift = 0x2A, kRightShift = 0x36, kAlt = 0x38, kSpace = 0x39,
                  kCapsLock = 0x3A, kF1 = 0x3B, kF10 = 0x44, kNumLock = 0x45,
                  kScrollLock = 0x46, kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B,
                  kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52,
                  kDel = 0x53, kF11 = 0x57, kF12 = 0x58;

// The scan code of a printable US-layout character and whether Shift produces it.
// Returns false for characters that no key types.
bool scan_of_char(char c, uint8_t& scan_code, bool& with_shift);

// The characters of the US layout by scan code, without and with Shift (0: none).
char unshifted_char(uint8_t scan_code);
char shifted_char(uint8_t scan_code);
}  // namespace vesk::scan
