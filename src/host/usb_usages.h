#pragma once
// The keys of a USB keyboard by their usage numbers (page 7), the numbering SDL's scancodes
// follow and a web page's key codes map onto: how every host names a key it hands on. Which
// PC key a usage is, the machine says.
namespace vesk::usb {

// The usages the live hosts treat themselves, or look at, rather than only passing them on.
constexpr int kEnter = 40, kPrintScreen = 70, kPause = 72, kKeypadEnter = 88;
constexpr int kLeftGui = 227, kRightGui = 231;
constexpr int kUsageCount = 256;

}  // namespace vesk::usb
