#pragma once
// The keys of a web page's keyboard events: KeyboardEvent.code names the physical key (where it
// sits on a US keyboard, whatever the layout prints on it), which maps onto the USB usage that
// every host names its keys by.
#include <string_view>

#include "host/usb_usages.h"

namespace vesk {

// The USB usage of a KeyboardEvent.code ("KeyA", "Digit1", "Numpad7", "ShiftLeft"); 0 for a
// code the PC keyboard has no key for or that the browser does not name.
int usage_of_dom_code(std::string_view code);

// The keypad's Num Lock state at a keyboard event. The event does not carry it, but the key it
// typed (KeyboardEvent.key) shows it: a keypad digit key that typed its digit ("7") had Num Lock
// on, one that typed a movement ("Home") had it off.
bool num_lock_of_dom_key(std::string_view key);

}  // namespace vesk
