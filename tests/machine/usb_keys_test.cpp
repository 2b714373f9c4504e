// The keys of a USB keyboard, by which the window and the page name keys, as PC scan codes:
// where each key of a US keyboard lands, and that every character the desktop can be typed is
// reachable from the keyboard.
#include "machine/usb_keys.h"

#include <gtest/gtest.h>

#include "host/usb_usages.h"
#include "machine/pc_keys.h"
#include "machine/keyboard.h"

namespace vesk {
namespace {

TEST(UsbKeymap, KeysOfTheUsKeyboardLandOnTheirPcScanCodes) {
  struct Case { int usage; uint8_t scan; bool with_shift = false; };
  const Case cases[] = {
      {4, 0x1E},  {5, 0x30},  {29, 0x2C},  // a, b, z
      {30, 0x02}, {38, 0x0A}, {39, 0x0B},  // 1, 9, 0
      {40, scan::kEnter}, {41, scan::kEsc}, {42, scan::kBackspace}, {43, scan::kTab}, {44, scan::kSpace},
      {45, 0x0C}, {46, 0x0D}, {47, 0x1A}, {48, 0x1B}, {49, 0x2B}, {51, 0x27}, {52, 0x28}, {53, 0x29},
      {54, 0x33}, {55, 0x34}, {56, 0x35}, {100, 0x2B},
      {58, scan::kF1}, {67, scan::kF10}, {68, scan::kF11}, {69, scan::kF12},
      {73, scan::kIns}, {74, scan::kHome}, {75, scan::kPgUp}, {76, scan::kDel}, {77, scan::kEnd},
      {78, scan::kPgDn}, {79, scan::kRight}, {80, scan::kLeft}, {81, scan::kDown}, {82, scan::kUp},
      {224, scan::kCtrl}, {228, scan::kCtrl}, {225, scan::kLeftShift}, {229, scan::kRightShift},
      {226, scan::kAlt}, {230, scan::kAlt},
      {87, 0x0D, true},  // keypad +: the main row's Shift+=
      {88, scan::kEnter},
      // Keys the PC does not have, and the window's own keys.
      {227, 0}, {231, 0}, {usb::kPrintScreen, 0}, {usb::kPause, 0}, {0, 0}, {3, 0}, {101, 0}, {255, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc_key_of_usage(c.usage, false), (PcKey{c.scan, c.with_shift})) << "usage " << c.usage;
  }
}

TEST(UsbKeymap, TheKeypadTypesDigitsWithNumLockAndMovesWithout) {
  struct Case { int usage; uint8_t with_num_lock, without; };
  const Case cases[] = {{89, 0x02, scan::kEnd}, {90, 0x03, scan::kDown}, {95, 0x08, scan::kHome},
                        {97, 0x0A, scan::kPgUp}, {98, 0x0B, scan::kIns}, {99, 0x34, scan::kDel}};
  for (const Case& c : cases) {
    EXPECT_EQ(pc_key_of_usage(c.usage, true).scan, c.with_num_lock) << "usage " << c.usage;
    EXPECT_EQ(pc_key_of_usage(c.usage, false).scan, c.without) << "usage " << c.usage;
  }
}

TEST(UsbKeymap, EveryPrintableCharacterCanBeTyped) {
  // With Shift held where the character needs it, some key of the window gives the character
  // through the machine's BIOS.
  for (char ch = 0x20; ch < 0x7F; ++ch) {
    uint8_t want_scan = 0;
    bool want_shift = false;
    ASSERT_TRUE(scan::scan_of_char(ch, want_scan, want_shift)) << ch;
    bool found = false;
    for (int usage = 0; usage < usb::kUsageCount && !found; ++usage) {
      const PcKey k = pc_key_of_usage(usage, false);
      if (k.scan != want_scan || k.with_shift) continue;
      Keyboard kb;
      if (want_shift) kb.key_down(scan::kLeftShift, false);
      kb.key_down(k.scan, k.with_shift);
      found = kb.pollkey() == Bytes(1, ch);
    }
    EXPECT_TRUE(found) << "no key types '" << ch << "'";
  }
}

}  // namespace
}  // namespace vesk
