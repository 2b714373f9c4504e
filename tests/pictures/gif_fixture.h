#pragma once
// GIF files for the decoder's tests: encoded by giflib, or written code by code where giflib
// would never write such a stream; and the screen that a correct decoder leaves, worked out
// from giflib's own decode of the same file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vesk::test {

using Rgb = std::array<uint8_t, 3>;

struct GifPicture {
  std::vector<Rgb> colours;  // the global table: 2, 4, ... 256 entries; empty: none
  int background = 0;
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<uint8_t> pixels;  // width * height, top row first (not in pass order)
  bool extensions = false;      // a graphic control and a comment extension before the image
};

// A table of n colours, each distinct and using the full 0-255 range of every component.
std::vector<Rgb> test_colours(int n);
// width * height pixels below `colours`, seeded: runs, repeats and noise mixed, so that the
// coder meets short and long strings alike.
std::vector<uint8_t> test_pixels(int width, int height, int colours, uint32_t seed);

// giflib's encoding of the picture.
std::string giflib_encode(const GifPicture& picture);

// The 320x200 frame buffer of mode 13 as showgif must leave it for this file, from giflib's
// decode: the background everywhere, the image's rows put in place, clipped to the screen.
std::vector<uint8_t> giflib_screen(const std::string& gif);

// A hand-made code stream: the header of `picture` (no extensions), then LZW data in which the
// table, once full, is kept without a clear code. The decoder must give back the pixels.
// Without a leading clear code the stream starts straight with the first pixel's code.
std::string encode_without_clear_at_full_table(const GifPicture& picture, bool leading_clear = true);

// Codes of the given widths packed from the lowest bit upwards, as raw bytes.
std::string pack_codes(const std::vector<std::pair<int, int>>& codes_and_widths);
// Raw bytes cut into data sub-blocks of at most 255 bytes, with the closing size 0.
std::string sub_blocks(const std::string& raw);

// The bytes of a GIF file up to its image data, field by field, for hand-made files.
struct GifHead {
  int table_entries = 4;  // 0: no global table
  int background = 0;
  int aspect = 0;
  std::string blocks;     // what comes between the table and the image separator
  int left = 0, top = 0, width = 8, height = 1;
  int image_packed = 0;   // 80h local table, 40h interlaced
  int min_code_size = 2;
};
std::string gif_head(const GifHead& head);

// The frame buffer equals the expected one, or the first pixel that differs.
::testing::AssertionResult screen_is(const std::vector<uint8_t>& expected);

}  // namespace vesk::test
