#pragma once
// The keys of a web page's keyboard events: KeyboardEvent.code names the physical key (where it
// sits on a US keyboard, whatever the layout prints on it), which maps onto the USB usage the
// key map already turns into PC scan codes.
#include <string_view>

#include "host/usb_keymap.h"

namespace vesk {

// The USB usage of a KeyboardEvent.code ("KeyA", "Digit1", "Numpad7", "ShiftLeft"); 0 for a
// code the PC keyboard has no key for or that the browser does not name.
int usage_of_dom_code(std::string_view code);

// The PC key of a keyboard event. The event does not carry the Num Lock state, but the key it
// typed shows it: a keypad digit key that typed its digit ("7") had Num Lock on, one that typed
// a movement ("Home") had it off.
PcKey pc_key_of_dom_event(std::string_view code, std::string_view key);

}  // namespace vesk
