#pragma once
// Paletted PNG files through libpng: screenshots and the test pictures.
#include <string>

#include "host/picture_image.h"

namespace vesk {
// Writes an 8-bit paletted PNG; throws std::runtime_error naming the file when it cannot.
void write_png(const std::string& path, const IndexedImage& image);
// Reads a paletted PNG back with its indices and palette; throws std::runtime_error.
IndexedImage read_png(const std::string& path);
}  // namespace vesk
