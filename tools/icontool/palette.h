#pragma once
// The 16 desktop colours as 8-bit red, green, blue, the way the screen shows them.
#include <array>
#include <cstdint>
#include <string>

namespace icontool {

using Rgb = std::array<uint8_t, 3>;
using Palette = std::array<Rgb, 16>;

// The palette of the default desktop (its defpal.vpl).
Palette default_palette();
// A palette file read as the desktop reads it: 48 number items, red, green and blue of
// colours 0 to 15, each kept to its low 6 bits like the DAC does.
Palette read_palette(const std::string& path, const std::string& bytes);

}  // namespace icontool
