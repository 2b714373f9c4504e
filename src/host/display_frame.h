#pragma once
// What the window shows of the PC: its picture in 32-bit colour with the mouse pointer drawn
// into it the way the driver draws it on the screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/host.h"

namespace vesk {

struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // width * height pixels, 0xAARRGGBB, alpha always 0xFF
  uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The picture as the window shows it. Where the pointer is visible, each of its 16x16 pixels
// (bit 15 of a mask row the leftmost) becomes (pixel AND screen mask) XOR cursor mask, a set
// mask bit standing for every bit of the pixel value; the parts off the picture are cut off.
void compose_frame(const Picture& picture, Frame& out);

}  // namespace vesk
