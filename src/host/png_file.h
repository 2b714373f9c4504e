#pragma once
// Paletted PNG files through libpng: screenshots and the test pictures.
#include <string>

#include "host/picture_image.h"

namespace vesk {
// Writes an 8-bit paletted PNG of the picture without its pointer; throws std::runtime_error
// naming the file when it cannot.
void write_png(const std::string& path, const Picture& picture);
inline void write_png(const std::string& path, const IndexedImage& image) { write_png(path, view_of(image)); }
// Reads a paletted PNG back with its indices and palette; throws std::runtime_error.
IndexedImage read_png(const std::string& path);
}  // namespace vesk
