// BIOS key codes. Function keys: F1-F10 give 59-68, with Shift 84-93, with Ctrl 94-103, with Alt
// 104-113; F11 and F12 give 133/134, 135/136, 137/138, 139/140. The grey keys give character 0.
#include "machine/keyboard.h"

#include <cctype>

#include "machine/pc_keys.h"

namespace vesk {
namespace {

// Only Ctrl needs a column of its own: Alt adds 80 to the scan code, and Shift changes nothing.
struct GreyKey { uint8_t scan, with_ctrl; };
constexpr GreyKey kGreyKeys[] = {
    {scan::kHome, 119}, {scan::kUp, 141}, {scan::kPgUp, 132}, {scan::kLeft, 115},
    {scan::kRight, 116}, {scan::kEnd, 117}, {scan::kDown, 145}, {scan::kPgDn, 118},
    {scan::kIns, 146}, {scan::kDel, 147}};

// The lock keys count as modifiers too, so pressing one queues nothing; the keyboard keeps no
// state for them.
bool is_modifier(uint8_t s) {
  return s == scan::kLeftShift || s == scan::kRightShift || s == scan::kCtrl || s == scan::kAlt ||
         s == scan::kCapsLock || s == scan::kNumLock || s == scan::kScrollLock;
}

}  // namespace

// When several modifiers are held, Alt wins over Ctrl, and Ctrl over Shift. out is written only
// when the result is true.
bool bios_key(uint8_t s, bool shift, bool ctrl, bool alt, BiosKey& out) {
  if (is_modifier(s)) return false;
  if (s >= scan::kF1 && s <= scan::kF10) {
    // F2 (60) becomes 105 with Alt, 95 with Ctrl and 85 with Shift.
    out = {0, uint8_t(alt ? s + 45 : ctrl ? s + 35 : shift ? s + 25 : s)};
    return true;
  }
  if (s == scan::kF11 || s == scan::kF12) {
    const uint8_t base = s == scan::kF11 ? 133 : 134;
    out = {0, uint8_t(base + (alt ? 6 : ctrl ? 4 : shift ? 2 : 0))};
    return true;
  }
  for (const auto& g : kGreyKeys) {
    if (g.scan == s) {
      out = {0, alt ? uint8_t(s + 80) : ctrl ? g.with_ctrl : s};
      return true;
    }
  }
  switch (s) {
    case scan::kEnter: out = alt ? BiosKey{0, 28} : BiosKey{uint8_t(ctrl ? 10 : 13), s}; return true;
    case scan::kEsc: out = alt ? BiosKey{0, 1} : BiosKey{27, s}; return true;
    case scan::kBackspace: out = alt ? BiosKey{0, 14} : BiosKey{uint8_t(ctrl ? 127 : 8), s}; return true;
    case scan::kTab: out = alt ? BiosKey{0, 165} : ctrl ? BiosKey{0, 148} : shift ? BiosKey{0, 15} : BiosKey{9, s}; return true;
    case scan::kSpace: out = {32, s}; return true;
    default: break;
  }
  const char plain = scan::unshifted_char(s);
  if (!plain) return false;
  // A letter with Ctrl gives its place in the alphabet, so Ctrl+C is 'c' - 'a' + 1 = 3; with Alt
  // it has character 0 and keeps its scan code.
  if (std::islower(static_cast<unsigned char>(plain))) {
    if (alt) out = {0, s};
    else if (ctrl) out = {uint8_t(plain - 'a' + 1), s};
    else out = {uint8_t(shift ? std::toupper(plain) : plain), s};
    return true;
  }
  if (alt) {
    // Scan codes 2 to 13 become 120 to 131. Other keys that reach this point queue nothing with
    // Alt.
    if (s >= 0x02 && s <= 0x0D) { out = {0, uint8_t(s + 118)}; return true; }  // the digit row
    return false;
  }
  if (ctrl) {
    switch (plain) {
      case '[': out = {27, s}; return true;
      case '\\': out = {28, s}; return true;
      case ']': out = {29, s}; return true;
      case '6': out = {30, s}; return true;
      case '-': out = {31, s}; return true;
      // The character here is 0 itself, so pollkey hands it out as two bytes, 0 and 3.
      case '2': out = {0, 3}; return true;
      default: return false;
    }
  }
  out = {uint8_t(shift ? scan::shifted_char(s) : plain), s};
  return true;
}

// with_shift shifts this one key without touching the held state. Modifiers take effect at the
// press: a key already queued keeps the code it was given.
void Keyboard::key_down(uint8_t s, bool with_shift) {
  switch (s) {
    case scan::kLeftShift: left_shift_ = true; return;
    case scan::kRightShift: right_shift_ = true; return;
    case scan::kCtrl: ctrl_ = true; return;
    case scan::kAlt: alt_ = true; return;
    default: break;
  }
  BiosKey k;
  if (!bios_key(s, with_shift || left_shift_ || right_shift_, ctrl_, alt_, k)) return;
  if (queue_.size() < kQueueSize) queue_.push_back(k);  // a full queue drops the key, as the BIOS does
}

// Each Shift key has its own flag, so letting go of one leaves the other in force.
void Keyboard::key_up(uint8_t s) {
  switch (s) {
    case scan::kLeftShift: left_shift_ = false; break;
    case scan::kRightShift: right_shift_ = false; break;
    case scan::kCtrl: ctrl_ = false; break;
    case scan::kAlt: alt_ = false; break;
    default: break;
  }
}

Bytes Keyboard::pollkey() {
  if (queue_.empty()) return {};
  const BiosKey k = queue_.front();
  queue_.pop_front();
  // The braces build a two-byte string that keeps its leading 00h; parentheses would mean a count
  // of 0 and a fill character, giving an empty string, which reads as no key.
  if (k.character == 0) return Bytes{char(0), char(k.scan)};
  return Bytes(1, char(k.character));
}

}  // namespace vesk
