// USB usage numbers: 4-29 the letters, 30-39 the digits 1 to 0, 40-56 Enter to '/', 57 Caps
// Lock, 58-69 F1-F12, 70-83 Print Screen to Num Lock, 84-99 the keypad, 100 the extra key of
// ISO keyboards, 224-231 the left and right Ctrl, Shift, Alt and GUI keys.
#include "machine/usb_keys.h"

#include "machine/pc_keys.h"

namespace vesk {
namespace {

constexpr int kFirstLetter = 4, kLastLetter = 29, kFirstDigit = 30, kLastDigit = 39;
constexpr int kFirstFunction = 58, kF10 = 67, kF11 = 68, kF12 = 69;

// Usages 40-56 and the grey keys 71-83, by usage.
PcKey main_block_key(int usage) {
  // Usages 45-56 type these; the ISO key left of Enter (50) sits where US has '\'.
  static constexpr char kPunctuation[] = "-=[]\\\\;'`,./";
  if (usage >= 45 && usage <= 56) return pc_key_of_char(kPunctuation[usage - 45]);
  switch (usage) {
    case 40: return {scan::kEnter};
    case 41: return {scan::kEsc};
    case 42: return {scan::kBackspace};
    case 43: return {scan::kTab};
    case 44: return {scan::kSpace};
    case 57: return {scan::kCapsLock};
    case 71: return {scan::kScrollLock};
    case 73: return {scan::kIns};
    case 74: return {scan::kHome};
    case 75: return {scan::kPgUp};
    case 76: return {scan::kDel};
    case 77: return {scan::kEnd};
    case 78: return {scan::kPgDn};
    case 79: return {scan::kRight};
    case 80: return {scan::kLeft};
    case 81: return {scan::kDown};
    case 82: return {scan::kUp};
    case 83: return {scan::kNumLock};
    case 100: return pc_key_of_char('\\');
    default: return {};
  }
}

PcKey keypad_key(int usage, bool num_lock) {
  // Keypad 1-9, 0 and the point: digits with Num Lock, otherwise the grey keys they carry.
  static constexpr uint8_t kMoves[] = {scan::kEnd, scan::kDown, scan::kPgDn, scan::kLeft, 0,
                                       scan::kRight, scan::kHome, scan::kUp, scan::kPgUp,
                                       scan::kIns, scan::kDel};
  static constexpr char kDigits[] = "1234567890.";
  switch (usage) {
    case 84: return pc_key_of_char('/');
    case 85: return pc_key_of_char('*');
    case 86: return pc_key_of_char('-');
    case 87: return pc_key_of_char('+');
    case 88: return {scan::kEnter};
    default: break;
  }
  if (usage < 89 || usage > 99) return {};
  const int i = usage - 89;
  if (num_lock) return pc_key_of_char(kDigits[i]);
  return {kMoves[i]};
}

PcKey modifier_key(int usage) {
  switch (usage) {
    case 224: case 228: return {scan::kCtrl};
    case 225: return {scan::kLeftShift};
    case 229: return {scan::kRightShift};
    case 226: case 230: return {scan::kAlt};
    default: return {};  // the GUI keys have no PC counterpart
  }
}

}  // namespace

PcKey pc_key_of_char(char c) {
  PcKey k;
  if (!scan::scan_of_char(c, k.scan, k.with_shift)) return {};
  return k;
}

PcKey pc_key_of_usage(int usage, bool num_lock) {
  if (usage >= kFirstLetter && usage <= kLastLetter) return pc_key_of_char(char('a' + usage - kFirstLetter));
  if (usage >= kFirstDigit && usage <= kLastDigit) return pc_key_of_char("1234567890"[usage - kFirstDigit]);
  if (usage >= kFirstFunction && usage <= kF10) return {uint8_t(scan::kF1 + usage - kFirstFunction)};
  if (usage == kF11) return {scan::kF11};
  if (usage == kF12) return {scan::kF12};
  if (usage >= 84 && usage <= 99) return keypad_key(usage, num_lock);
  if (usage >= 224) return modifier_key(usage);
  return main_block_key(usage);
}

}  // namespace vesk
