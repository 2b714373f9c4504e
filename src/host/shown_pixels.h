#pragma once
// The machine's picture as a screen shows it: 32-bit colours through its palette, with the
// pointer's pixels in their place.
#include <cstddef>
#include <cstdint>

#include "host/host.h"

namespace vesk {

// How a 32-bit pixel holds its colour: a word 0xAARRGGBB (SDL's ARGB8888), or the bytes red,
// green, blue, alpha in memory (a canvas's RGBA) on a little-endian machine.
enum class PixelOrder { kArgbWord, kRgbaBytes };

// Writes picture.width x picture.height opaque pixels, row y at out + y * pitch.
void shown_pixels(const Picture& picture, PixelOrder order, uint32_t* out, size_t pitch);

}  // namespace vesk
