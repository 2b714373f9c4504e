#pragma once
// showgif: a GIF picture full-screen in the 320x200, 256-colour mode, with the palette from its
// global colour table. What it cannot show ends the program with a message.
#include "machine/bytes.h"

namespace vesk {
void showgif(const Bytes& name);
}
