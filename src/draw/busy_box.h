#pragma once
// The busy box that start-up and shutdown show in the middle of the desktop, in the active
// look, and its progress lines: the first at row 185, each next one ten rows lower.
#include "machine/bytes.h"

namespace vesk {
void drawbusybox(const Bytes& title);
void drawbusyline(const Bytes& text, int line);  // line 1, 2, ... inside the box
}  // namespace vesk
