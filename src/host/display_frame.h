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

// A copy of what a picture shows, to tell a picture that was drawn again the same from one that
// changed: the desktop repaints parts of the screen on every pass of its main loop.
class PictureSnapshot {
 public:
  // True when the picture shows what the kept one showed, pointer included.
  bool same_as(const Picture& picture) const;
  void keep(const Picture& picture);

 private:
  bool kept_ = false;
  int mode_ = 0, width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  std::vector<uint8_t> pixels_, dac_, attribute_, chars_, attrs_;
  bool pointer_visible_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;
};

}  // namespace vesk
