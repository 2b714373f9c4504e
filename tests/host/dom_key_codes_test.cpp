// The page's keys, through the machine's key map, as PC scan codes: KeyboardEvent.code values of every block of the keyboard,
// the keypad's two faces, and codes that name no PC key.
#include "host/dom_key_codes.h"

#include <gtest/gtest.h>

#include "machine/pc_keys.h"
#include "machine/usb_keys.h"

namespace vesk {
namespace {

// What the page hands the machine for a keyboard event, and the PC key the machine makes of it.
PcKey pc_key_of_dom_event(std::string_view code, std::string_view key) {
  return pc_key_of_usage(usage_of_dom_code(code), num_lock_of_dom_key(key));
}

// The key argument is the same "x" in each row, so the result has to come from the code alone.
// Several codes may share one scan code: Backslash and IntlBackslash both give 0x2B, and the left
// and right Ctrl keys are one key here, as are the two Alts, while the two Shifts stay apart.
TEST(DomKeyCodes, CodesOfEachBlockLandOnTheirPcScanCodes) {
  // with_shift defaults to false, so a row names it only where Shift is part of the answer.
  // NumpadAdd is that case: 0x0D is the scan code of Equal, and Shift with it types a plus.
  struct Case { const char* code; uint8_t scan; bool with_shift = false; };
  const Case cases[] = {
      {"KeyA", 0x1E}, {"KeyQ", 0x10}, {"KeyZ", 0x2C},
      {"Digit1", 0x02}, {"Digit9", 0x0A}, {"Digit0", 0x0B},
      {"Enter", scan::kEnter}, {"Escape", scan::kEsc}, {"Backspace", scan::kBackspace},
      {"Tab", scan::kTab}, {"Space", scan::kSpace}, {"Minus", 0x0C}, {"Equal", 0x0D},
      {"BracketLeft", 0x1A}, {"BracketRight", 0x1B}, {"Backslash", 0x2B}, {"IntlBackslash", 0x2B},
      {"Semicolon", 0x27}, {"Quote", 0x28}, {"Backquote", 0x29}, {"Comma", 0x33}, {"Period", 0x34},
      {"Slash", 0x35}, {"CapsLock", scan::kCapsLock},
      {"F1", scan::kF1}, {"F5", 0x3F}, {"F10", scan::kF10}, {"F11", scan::kF11}, {"F12", scan::kF12},
      {"Insert", scan::kIns}, {"Home", scan::kHome}, {"PageUp", scan::kPgUp}, {"Delete", scan::kDel},
      {"End", scan::kEnd}, {"PageDown", scan::kPgDn}, {"ArrowRight", scan::kRight},
      {"ArrowLeft", scan::kLeft}, {"ArrowDown", scan::kDown}, {"ArrowUp", scan::kUp},
      {"NumLock", scan::kNumLock}, {"ScrollLock", scan::kScrollLock},
      {"ControlLeft", scan::kCtrl}, {"ControlRight", scan::kCtrl}, {"ShiftLeft", scan::kLeftShift},
      {"ShiftRight", scan::kRightShift}, {"AltLeft", scan::kAlt}, {"AltRight", scan::kAlt},
      {"NumpadAdd", 0x0D, true}, {"NumpadEnter", scan::kEnter},
      // No PC key: the GUI keys, keys beyond F12, and what is not a code at all.
      {"MetaLeft", 0}, {"OSRight", 0}, {"F13", 0}, {"F0", 0}, {"F123", 0}, {"Key", 0}, {"KeyAB", 0},
      {"Keya", 0}, {"Digit", 0}, {"", 0}, {"Unidentified", 0}, {"enter", 0}, {"ContextMenu", 0},
  };
  // The whole PcKey is compared, so a right scan code with an unwanted Shift fails too, and a code
  // without a PC key must give scan 0 with no Shift.
  for (const Case& c : cases)
    EXPECT_EQ(pc_key_of_dom_event(c.code, "x"), (PcKey{c.scan, c.with_shift})) << c.code;
}

// One code has two answers here, chosen by the event's key. Numpad7 with "7" gives 0x08, the scan
// code of the 7 in the digit row, and with "Home" it gives the Home key.
TEST(DomKeyCodes, TheKeypadTypesDigitsWhenItsKeySaysSoAndMovesOtherwise) {
  struct Case { const char* code; const char* key; uint8_t scan; };
  // Numpad5 has no movement to fall back on, so "Clear" gives 0. The decimal key gives 0x34, the
  // Period key, whether the layout reports a point or a comma.
  const Case cases[] = {
      {"Numpad7", "7", 0x08}, {"Numpad7", "Home", scan::kHome}, {"Numpad0", "0", 0x0B},
      {"Numpad0", "Insert", scan::kIns}, {"Numpad1", "End", scan::kEnd}, {"Numpad5", "Clear", 0},
      {"NumpadDecimal", ".", 0x34}, {"NumpadDecimal", ",", 0x34}, {"NumpadDecimal", "Delete", scan::kDel},
  };
  for (const Case& c : cases) EXPECT_EQ(pc_key_of_dom_event(c.code, c.key).scan, c.scan) << c.code << " " << c.key;
}

TEST(DomKeyCodes, TheHostsOwnKeysKeepTheirUsages) {
  EXPECT_EQ(usage_of_dom_code("PrintScreen"), usb::kPrintScreen);
  EXPECT_EQ(usage_of_dom_code("Pause"), usb::kPause);
  // Pause has a usage but no PC scan code, so the two lookups have to be asked separately: a scan
  // of 0 does not mean that the code is unknown to both.
  EXPECT_EQ(pc_key_of_dom_event("Pause", "Pause").scan, 0);
}

}  // namespace
}  // namespace vesk
