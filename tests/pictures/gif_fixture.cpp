// GIF files for the decoder's tests, through giflib and by hand.
#include "pictures/gif_fixture.h"

#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "common/gif_in_memory.h"
#include "state/desktop_state.h"

namespace vesk::test {
namespace {

// Makes GIF files as byte strings in two ways, through giflib's encoder and by writing the header
// and LZW codes by hand, and works out the screen a file should leave. Both full encoders take the
// pixels top row first and reorder them into stored order themselves. The hand-written path
// collects codes in a bit packer, then cuts the packed bytes into sub-blocks. Expected screens
// come from giflib's decode, clipped to the 320x200 frame, and are compared with the machine's
// screen pixel by pixel.
constexpr int kScreenWidth = 320, kScreenHeight = 200;

// Rows in the order an interlaced image stores them: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> stored_row_order(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int r = 0; r < height; ++r) rows.push_back(r);
    return rows;
  }
  // For height 10 the passes give rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int r = start[pass]; r < height; r += step[pass]) rows.push_back(r);
  return rows;
}

// The smallest width, at least 1, whose range holds the entries: 4 gives 2, 5 gives 3, 256 gives
// 8.
int bits_for(size_t entries) {
  int bits = 1;
  while ((size_t(1) << bits) < entries) ++bits;
  return bits;
}

// UserData is the string handed to EGifOpen, so that string must outlive the handle. giflib takes
// a count other than length as a failed write.
int write_to_string(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(length));
  return length;
}

void check(int result, const char* what) {
  if (result != GIF_OK) throw std::runtime_error(std::string("giflib: ") + what);
}

// Low byte first, as GIF stores its words: 320 (0x0140) goes out as 40 01.
void put_word(std::string& out, int value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char((value >> 8) & 0xFF));
}

// Codes packed from the lowest bit upwards.
class CodeWriter {
 public:
  // Fewer than 8 bits stay pending between calls, so a 12-bit code always fits the accumulator.
  // Codes 4, 1, 2 at 3 bits make 0x8C and leave one bit waiting.
  void put(int code, int width) {
    acc_ |= uint32_t(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes_.push_back(char(acc_ & 0xFF));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  std::string bytes() {
    // The last partial byte is padded with zero bits at the top. Codes put after this would start
    // on a new byte.
    if (bits_ > 0) bytes_.push_back(char(acc_ & 0xFF));
    bits_ = 0;
    acc_ = 0;
    return bytes_;
  }

 private:
  std::string bytes_;
  uint32_t acc_ = 0;
  int bits_ = 0;
};

}  // namespace

std::vector<Rgb> test_colours(int n) {
  std::vector<Rgb> out;
  for (int i = 0; i < n; ++i) {
    // Spreads red evenly over 0 to 255, so 4 colours give 0, 85, 170, 255; the test for n > 1
    // avoids a division by zero.
    const int k = n > 1 ? i * 255 / (n - 1) : 0;
    out.push_back({uint8_t(k), uint8_t(255 - k), uint8_t((i * 97 + 13) & 0xFF)});
  }
  return out;
}

std::vector<uint8_t> test_pixels(int width, int height, int colours, uint32_t seed) {
  std::vector<uint8_t> out(size_t(width) * size_t(height));
  uint32_t s = seed;
  // The state wraps modulo 2^32, and the shift drops the low bits, which repeat soonest in such a
  // generator.
  auto next = [&s] { return s = s * 1664525u + 1013904223u, s >> 8; };
  // Only the inner loop advances i; n is at least 1, so each round makes progress.
  for (size_t i = 0; i < out.size();) {
    const uint32_t kind = next() % 4;
    const size_t n = 1 + next() % 40;
    const uint8_t c = uint8_t(next() % uint32_t(colours));
    for (size_t k = 0; k < n && i < out.size(); ++k, ++i) {
      // In the first row there is no row above to copy, so kind 1 falls through to noise.
      if (kind == 0) out[i] = c;                                        // a run
      else if (kind == 1 && i >= size_t(width)) out[i] = out[i - size_t(width)];  // the row above
      else if (kind == 2) out[i] = uint8_t((c + k) % uint32_t(colours));  // a ramp
      else out[i] = uint8_t(next() % uint32_t(colours));               // noise
    }
  }
  return out;
}

std::string giflib_encode(const GifPicture& p) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write_to_string, &error);
  if (!gif) throw std::runtime_error("giflib: EGifOpen");
  ColorMapObject* map = nullptr;
  if (!p.colours.empty()) {
    std::vector<GifColorType> colours;
    for (const Rgb& c : p.colours) colours.push_back({c[0], c[1], c[2]});
    // giflib returns no map unless the number of colours is a power of two.
    map = GifMakeMapObject(int(colours.size()), colours.data());
  }
  // Must come before the screen descriptor, since the version stamp is written with it.
  if (p.extensions) EGifSetGifVersion(gif, true);
  check(EGifPutScreenDesc(gif, std::max(kScreenWidth, p.left + p.width), std::max(kScreenHeight, p.top + p.height),
                          8, p.background, map),
        "EGifPutScreenDesc");
  if (p.extensions) {
    const GifByteType control[4] = {0x04, 10, 0, 0};  // no disposal, 0.1 s, no transparency
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), "EGifPutExtension");
    check(EGifPutComment(gif, "A comment that the decoder skips."), "EGifPutComment");
  }
  check(EGifPutImageDesc(gif, p.left, p.top, p.width, p.height, p.interlaced, nullptr), "EGifPutImageDesc");
  std::vector<GifPixelType> row(size_t(p.width));
  // EGifPutLine stores rows as they come, and the interlace flag only marks the descriptor, so the
  // rows must already be in pass order.
  for (int r : stored_row_order(p.height, p.interlaced)) {
    std::copy_n(p.pixels.begin() + ptrdiff_t(r) * p.width, p.width, row.begin());
    check(EGifPutLine(gif, row.data(), p.width), "EGifPutLine");
  }
  check(EGifCloseFile(gif, &error), "EGifCloseFile");
  // The screen descriptor took its own copy of the map, so this one is still ours to free; null is
  // accepted.
  GifFreeMapObject(map);
  return out;
}

std::vector<uint8_t> giflib_screen(const std::string& bytes) {
  tools::GifInMemory in(bytes);
  GifFileType* gif = in.gif();
  if (!gif) throw std::runtime_error("giflib: DGifOpen");
  check(DGifSlurp(gif), "DGifSlurp");  // gives the rows of interlaced images in place
  std::vector<uint8_t> screen(size_t(kScreenWidth * kScreenHeight), uint8_t(gif->SBackGroundColor));
  const SavedImage& image = gif->SavedImages[0];
  const GifImageDesc& d = image.ImageDesc;
  for (int r = 0; r < d.Height; ++r)
    for (int c = 0; c < d.Width; ++c) {
      const int x = d.Left + c, y = d.Top + r;
      if (x < kScreenWidth && y < kScreenHeight)
        screen[size_t(y * kScreenWidth + x)] = image.RasterBits[size_t(r) * size_t(d.Width) + size_t(c)];
    }
  return screen;
}

std::string gif_head(const GifHead& h) {
  std::string out = "GIF89a";
  put_word(out, kScreenWidth);
  put_word(out, kScreenHeight);
  // The top bit announces a table and the low three bits hold its width less one: 4 entries give
  // 0x81, 16 give 0x83. Only powers of two can be declared exactly.
  out.push_back(char(h.table_entries ? 0x80 | (bits_for(size_t(h.table_entries)) - 1) : 0));
  out.push_back(char(h.background));
  out.push_back(char(h.aspect));
  for (const Rgb& c : test_colours(h.table_entries)) out.append(reinterpret_cast<const char*>(c.data()), 3);
  out += h.blocks;
  out.push_back(0x2C);
  put_word(out, h.left);
  put_word(out, h.top);
  put_word(out, h.width);
  put_word(out, h.height);
  out.push_back(char(h.image_packed));
  out.push_back(char(h.min_code_size));
  return out;
}

std::string pack_codes(const std::vector<std::pair<int, int>>& codes_and_widths) {
  CodeWriter w;
  for (const auto& [code, width] : codes_and_widths) w.put(code, width);
  return w.bytes();
}

std::string sub_blocks(const std::string& raw) {
  std::string out;
  // 600 bytes become blocks of 255, 255 and 90; empty input leaves just the closing 0.
  for (size_t i = 0; i < raw.size(); i += 255) {
    const size_t n = std::min<size_t>(255, raw.size() - i);
    out.push_back(char(n));
    out.append(raw, i, n);
  }
  out.push_back(0);
  return out;
}

std::string encode_without_clear_at_full_table(const GifPicture& p, bool leading_clear) {
  std::string out = "GIF89a";
  put_word(out, kScreenWidth);
  put_word(out, kScreenHeight);
  const int bits = p.colours.empty() ? 8 : bits_for(p.colours.size());
  out.push_back(char(p.colours.empty() ? 0 : 0x80 | (bits - 1)));
  out.push_back(char(p.background));
  out.push_back(0);
  for (const Rgb& c : p.colours) out.append(reinterpret_cast<const char*>(c.data()), 3);
  out.push_back(0x2C);
  put_word(out, p.left);
  put_word(out, p.top);
  put_word(out, p.width);
  put_word(out, p.height);
  out.push_back(char(p.interlaced ? 0x40 : 0));
  // GIF codes start from at least 2 bits, so a two-colour picture still has clear 4 and end 5.
  const int m = std::max(2, bits);
  out.push_back(char(m));

  // The encoder follows the decoder's table: the decoder defines one code per code it reads
  // after the first, and widens its codes once its next free code passes the mask.
  const int clear = 1 << m, end = clear + 1;
  CodeWriter codes;
  int width = m + 1, mask = (1 << width) - 1, decoder_next = clear + 2;
  bool first = true;
  auto put = [&](int code) {
    codes.put(code, width);
    if (first) {
      first = false;
      return;
    }
    // With m = 2 the next free code starts at 6 and the mask at 7. The first code defines nothing,
    // the second moves it to 7, the third to 8, so the fourth is written 4 bits wide. Width stops
    // at 12.
    if (decoder_next < 4096 && ++decoder_next > mask && width < 12) {
      ++width;
      mask = 2 * mask + 1;
    }
  };
  // Bypasses put, because a clear code must not count as the first data code.
  if (leading_clear) codes.put(clear, width);
  std::unordered_map<uint32_t, int> table;
  int encoder_next = clear + 2;
  std::vector<uint8_t> stored;
  for (int r : stored_row_order(p.height, p.interlaced))
    stored.insert(stored.end(), p.pixels.begin() + ptrdiff_t(r) * p.width, p.pixels.begin() + ptrdiff_t(r + 1) * p.width);
  // Holds the code of the longest match so far; a single pixel is its own code. An empty picture
  // throws here.
  int string = stored.at(0);
  for (size_t i = 1; i < stored.size(); ++i) {
    // Prefix code above, next pixel in the low 8 bits: code 6 followed by pixel 3 is 0x603.
    const uint32_t key = uint32_t(string) << 8 | stored[i];
    if (auto it = table.find(key); it != table.end()) {
      string = it->second;
      continue;
    }
    put(string);
    // The encoder is one entry ahead of the decoder. Pixels 1, 1, 1 give codes 1, 6, where 6
    // arrives just before the decoder has defined it.
    if (encoder_next < 4096) table[key] = encoder_next++;  // full: no clear, no new codes
    string = stored[i];
  }
  // The loop writes a match only when it breaks, so the last one is still pending.
  put(string);
  put(end);
  out += sub_blocks(codes.bytes());
  out.push_back(0x3B);
  return out;
}

::testing::AssertionResult screen_is(const std::vector<uint8_t>& expected) {
  const std::vector<uint8_t>& got = pc().screen().pixels();
  // Checked before the pixels, which are indexed by the expected length and reported as 320-wide
  // rows: index 645 is (5, 2).
  if (pc().screen().mode() != 13) return ::testing::AssertionFailure() << "the screen is in mode " << pc().screen().mode();
  for (size_t i = 0; i < expected.size(); ++i)
    if (got[i] != expected[i])
      return ::testing::AssertionFailure() << "pixel (" << i % kScreenWidth << ", " << i / kScreenWidth << ") is "
                                           << int(got[i]) << ", expected " << int(expected[i]);
  return ::testing::AssertionSuccess();
}

}  // namespace vesk::test
