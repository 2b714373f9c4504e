#pragma once
// The keys of a USB keyboard as the PC's keyboard would send them: USB usage numbers to PC scan
// codes (set 1), as a BIOS that takes a USB keyboard for the PC's own does. Keys sit where they
// sit on a US keyboard; the BIOS turns them into characters.
#include "host/host.h"

namespace vesk {

// The PC key of a usage. With Num Lock on the keypad types digits and the point, with it off
// it moves the cursor, as the PC's keypad does.
PcKey pc_key_of_usage(int usage, bool num_lock);

// The PC key that types a printable character on the US layout, with Shift where it needs it;
// no key for a character that no key types.
PcKey pc_key_of_char(char c);

}  // namespace vesk
