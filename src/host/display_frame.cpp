// Composing the window's frame: palette indices through the DAC, the pointer on top.
#include "host/display_frame.h"

#include "host/picture_image.h"

namespace vesk {
namespace {

constexpr int kPointerSize = 16;

// The driver draws into the screen's indices, so the pointer is applied before the palette.
void draw_pointer(const Picture& p, IndexedImage& img) {
  if (!p.pointer_visible || !p.pointer_screen_mask || !p.pointer_cursor_mask) return;
  const uint8_t all_bits = uint8_t(img.palette.size() - 1);  // 15 in 16 colours, 255 in 256
  const int left = p.pointer_x - p.pointer_hot_x, top = p.pointer_y - p.pointer_hot_y;
  for (int row = 0; row < kPointerSize; ++row) {
    const int y = top + row;
    if (y < 0 || y >= img.height) continue;
    for (int col = 0; col < kPointerSize; ++col) {
      const int x = left + col;
      if (x < 0 || x >= img.width) continue;
      const uint16_t bit = uint16_t(0x8000u >> col);
      uint8_t& px = img.indices[size_t(y) * size_t(img.width) + size_t(x)];
      if (!(p.pointer_screen_mask[row] & bit)) px = 0;
      if (p.pointer_cursor_mask[row] & bit) px ^= all_bits;
    }
  }
}

}  // namespace

void compose_frame(const Picture& picture, Frame& out) {
  IndexedImage img = render_picture(picture);
  draw_pointer(picture, img);
  uint32_t colours[256] = {};
  for (size_t i = 0; i < img.palette.size() && i < 256; ++i) {
    const auto& c = img.palette[i];
    colours[i] = 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
  }
  out.width = img.width;
  out.height = img.height;
  out.argb.resize(img.indices.size());
  for (size_t i = 0; i < img.indices.size(); ++i) out.argb[i] = colours[img.indices[i]];
}

}  // namespace vesk
