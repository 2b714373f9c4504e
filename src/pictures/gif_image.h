#pragma once
// One image of a GIF file as its descriptor gives it, and the decoding of its code stream
// straight into the mode 13 frame buffer.
#include <cstdint>

#include "pictures/gif_file_bytes.h"

namespace vesk {

struct GifImage {
  // The descriptor's fields are unsigned 16-bit numbers: a width of 65535 is a wide image.
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  int min_code_size = 0;  // m: codes start m + 1 bits wide
};

// Codes of up to 12 bits: a minimum code size above this makes the first codes wider.
constexpr int kLargestMinCodeSize = 11;

// Decodes the image's code stream from its data sub-blocks into the frame buffer, clipped to
// the screen and to the image's own rectangle. Ends at the end code, when no later pixel can
// reach the screen, or at the first code the stream cannot hold (left as far as it got).
void decode_gif_image(GifDataBytes& data, const GifImage& image);

}  // namespace vesk
