// icontool's palette: the default desktop's 16 colours, or the ones a .vpl file gives, as the
// DAC shows them in 8 bits.
#include "palette.h"

#include "machine/picture_render.h"
#include "item_file.h"

namespace icontool {
namespace {

// Kept equal to the default desktop's defpal.vpl (a test compares them), so that icons made
// without --palette match the desktop that ships.
constexpr uint8_t kDefaultDac[16][3] = {
    {0, 0, 0},    {8, 14, 36},  {10, 30, 36}, {26, 27, 32}, {46, 10, 10}, {34, 16, 42},
    {50, 32, 10}, {56, 57, 60}, {44, 45, 49}, {30, 42, 60}, {16, 46, 20}, {24, 52, 56},
    {60, 26, 22}, {56, 30, 50}, {62, 56, 24}, {63, 63, 63},
};

// The desktop writes the low 8 bits of each number to the DAC, which keeps the low 6 of those.
uint8_t shown(int16_t value) { return vesk::dac_to_8bit(uint8_t(value & 0xFF)); }

}  // namespace

Palette default_palette() {
  Palette p{};
  for (size_t k = 0; k < 16; ++k)
    for (size_t c = 0; c < 3; ++c) p[k][c] = shown(kDefaultDac[k][c]);
  return p;
}

Palette read_palette(const std::string& path, const std::string& bytes) {
  static constexpr const char* kComponent[3] = {"red", "green", "blue"};
  ItemFile file(path, bytes);
  Palette p{};
  for (size_t k = 0; k < 16; ++k)
    for (size_t c = 0; c < 3; ++c)
      p[k][c] = shown(file.number(std::string(kComponent[c]) + " of colour " + std::to_string(k) +
                                  " (a palette holds 48 numbers)"));
  return p;
}

}  // namespace icontool
