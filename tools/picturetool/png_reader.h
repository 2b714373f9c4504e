#pragma once
// Reading any PNG through libpng, from a file or from its bytes in memory, a row at a time.
#include <cstdint>
#include <functional>
#include <string>

#include "rgb_image.h"

namespace picturetool {

// A row is held whole: a side of a million pixels (a row of up to 8 MB as libpng reads it) is
// far beyond any picture that is fitted to 320x200, and a larger one is a broken file.
constexpr uint32_t kMostSide = 1000000;

// An interlaced PNG is held whole while its seven passes arrive: the most pixels it may have
// (a 4096x4096 picture, 48 MB as RGB).
constexpr uint64_t kMostInterlacedPixels = uint64_t(4096) * 4096;

// Reads any PNG (grey, paletted, 16-bit, with alpha; see-through parts laid over black) one row
// at a time: SIZE gets its width and height first, then ROW each row from the top. Only a row
// is held, so a picture of any size is read in little memory. Throws ToolError.
using PngSize = std::function<void(int width, int height)>;
using PngRow = std::function<void(int y, const Rgb* row)>;
void read_png_rows(const std::string& path, const PngSize& size, const PngRow& row);
// The same for the bytes of a PNG file, which messages call `name`.
void read_png_bytes(const std::string& name, const std::string& png, const PngSize& size, const PngRow& row);

}  // namespace picturetool
