#pragma once
// The mouse driver's interrupt bridge routine as the desktop holds it: 57 bytes written as
// two hexadecimal digits each. Entered by a far call with the near addresses of four 16-bit
// variables pushed in the order AX, BX, CX, DX, it loads the four registers from them, sets ES
// to DS, raises interrupt 33h, stores the registers back and returns far, taking the 8 bytes
// of addresses with it.
#include "machine/bytes.h"
#include "machine/machine.h"

namespace vesk {

constexpr int kMouseBridgeLength = 57;
constexpr const char* kMouseBridgeHex[kMouseBridgeLength] = {
    "55", "89", "E5", "8B", "5E", "0C", "8B", "07", "50", "8B", "5E", "0A", "8B", "07", "50", "8B",
    "5E", "08", "8B", "0F", "8B", "5E", "06", "8B", "17", "5B", "58", "1E", "07", "CD", "33", "53",
    "8B", "5E", "0C", "89", "07", "58", "8B", "5E", "0A", "89", "07", "8B", "5E", "08", "89", "0F",
    "8B", "5E", "06", "89", "17", "5D", "CA", "08", "00"};

// The routine's bytes, each pair turned into the byte it names the way the desktop does it:
// roundint(textvalue("&H" joined to the two digits)).
inline Bytes mouse_bridge_bytes() {
  Bytes code;
  for (const char* pair : kMouseBridgeHex) code += char(roundint(textvalue(Bytes("&H") + pair)) & 0xFF);
  return code;
}

}  // namespace vesk
