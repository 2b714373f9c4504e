#pragma once
// A picture of palette indices and colours that owns its pixels: what a PNG file holds, and a
// copy of the machine's picture for whoever keeps one.
#include <cstdint>
#include <vector>

#include "host/host.h"

namespace vesk {

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;  // width * height
  std::vector<Rgb> palette;
  uint8_t at(int x, int y) const { return indices[size_t(y) * size_t(width) + size_t(x)]; }
};

// A copy of the picture's pixels and palette, without the pointer.
IndexedImage copy_of(const Picture& picture);
// A view of the image as a picture, valid while the image is.
Picture view_of(const IndexedImage& image);

}  // namespace vesk
