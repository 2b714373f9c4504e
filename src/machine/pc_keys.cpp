// The US keyboard layout, as the BIOS of the PC assumes it.
#include "machine/pc_keys.h"

#include <cstring>

namespace vesk::scan {
namespace {
// Index: scan code 0x00-0x39. Characters typed without and with Shift.
constexpr const char* kPlain = "\0\x1b" "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 ";
constexpr const char* kShifted = "\0\x1b" "!@#$%^&*()_+\b\0QWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0*\0 ";
constexpr int kTableSize = 0x3A;
}  // namespace

char unshifted_char(uint8_t scan_code) {
  return scan_code < kTableSize ? kPlain[scan_code] : 0;
}

char shifted_char(uint8_t scan_code) {
  return scan_code < kTableSize ? kShifted[scan_code] : 0;
}

bool scan_of_char(char c, uint8_t& scan_code, bool& with_shift) {
  if (c < 0x20 || c > 0x7E) return false;
  for (int s = 1; s < kTableSize; ++s) {
    if (kPlain[s] == c) { scan_code = uint8_t(s); with_shift = false; return true; }
  }
  for (int s = 1; s < kTableSize; ++s) {
    if (kShifted[s] == c) { scan_code = uint8_t(s); with_shift = true; return true; }
  }
  return false;
}
}  // namespace vesk::scan
