#pragma once
// The screen as one picture in every mode, which the host only shows or saves: palette indices
// with their 8-bit colours, the text mode drawn in its cells from the 8x16 character set, the
// DAC's 6-bit intensities widened, and the mouse pointer drawn by its masks apart from the
// picture, for the hosts that show it.
#include <array>
#include <cstdint>
#include <vector>

#include "host/host.h"

namespace vesk {

class MouseDriver;
class Screen;

// A 6-bit DAC intensity as 8 bits, the way the PNG and the window show it.
constexpr uint8_t dac_to_8bit(uint8_t v) { v &= 63; return uint8_t((v << 2) | (v >> 4)); }

constexpr int kPointerSize = 16;

// The pointer's pixels over an indexed picture: where the pointer's 16x16 square has its top
// left corner at (left, top), each pixel becomes (pixel AND screen mask) XOR cursor mask, a set
// mask bit standing for every bit of the pixel value (all_bits: 15 in 16 colours, 255 in 256)
// and bit 15 of a mask row the leftmost. The parts off the picture are cut off.
struct PointerPatch {
  int x = 0, y = 0, width = 0, height = 0;
  std::array<uint8_t, kPointerSize * kPointerSize> pixels{};  // width * height, row by row
};
void draw_pointer(const uint8_t* picture, int width, int height, uint8_t all_bits, int left, int top,
                  const uint16_t* screen_mask, const uint16_t* cursor_mask, PointerPatch& out);

// Makes the picture of a screen and its pointer. What it made stays valid until the next call,
// and is made again only where the screen's generation or the pointer moved on.
class PictureRender {
 public:
  Picture picture(const Screen& screen, const MouseDriver& mouse);

 private:
  void make_palette(const Screen& screen);
  void draw_text(const Screen& screen);

  uint64_t generation_ = UINT64_MAX;  // of the screen the palette and text pixels were made for
  std::array<Rgb, 256> palette_{};
  int colours_ = 0;
  std::vector<uint8_t> text_pixels_;
  PointerPatch pointer_;
  uint64_t pointer_generation_ = UINT64_MAX;
  int pointer_left_ = 0, pointer_top_ = 0;
};

}  // namespace vesk
