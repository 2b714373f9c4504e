#pragma once
// PNG files for the tool tests, written by libpng's simplified writer from pixels of 8-bit
// channels: what a paint program would hand the tools.
#include <cstdint>
#include <string>

namespace vesk::test {

// W x H pixels of CHANNELS bytes each (3: RGB, 4: RGBA), row after row; a failed write is a
// test failure.
void write_png_pixels(const std::string& path, int w, int h, int channels, const uint8_t* pixels);

}  // namespace vesk::test
