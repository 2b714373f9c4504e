// Looking the picture's indices up in its palette, once for every pixel and again for the few
// under the pointer.
#include "host/shown_pixels.h"

namespace vesk {

void shown_pixels(const Picture& p, PixelOrder order, uint32_t* out, size_t pitch) {
  uint32_t colours[256] = {};
  for (int i = 0; i < p.colours && i < 256; ++i) {
    const Rgb& c = p.palette[i];
    colours[i] = order == PixelOrder::kArgbWord
                     ? 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2])
                     : 0xFF000000u | uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[0]);
  }
  // In locals, so that the stores into out, which may alias anything, force no reloads.
  const size_t width = size_t(p.width), height = size_t(p.height);
  const uint8_t* in = p.pixels;
  for (size_t y = 0; y < height; ++y, in += width) {
    uint32_t* row = out + y * pitch;
    for (size_t x = 0; x < width; ++x) row[x] = colours[in[x]];
  }
  const Picture::Overlay& o = p.pointer;
  for (int y = 0; y < o.height; ++y) {
    const uint8_t* in = o.pixels + size_t(y) * size_t(o.width);
    uint32_t* row = out + size_t(o.y + y) * pitch + size_t(o.x);
    for (int x = 0; x < o.width; ++x) row[x] = colours[in[x]];
  }
}

}  // namespace vesk
