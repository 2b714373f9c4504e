// The LZW decoder of GIF image data. Codes are packed from the lowest bit of each byte upwards;
// they start m + 1 bits wide and grow by a bit each time the table reaches the next power of
// two, up to 12 bits. The clear code (2^m) empties the table, the end code (2^m + 1) ends the
// image. A code's string is collected on a stack from its last character back to its root and
// given out root first; a code equal to the next free one (the KwKwK case) stands for the
// previous string followed by that string's first character. A full table (4096 codes) stays
// as it is until a clear code comes.
#include "pictures/gif_image.h"

#include <array>

#include "state/desktop_state.h"
#include "pictures/gif_image_rows.h"

namespace vesk {
namespace {

constexpr int kTableSize = 4096;
constexpr int kWidestCode = 12;

// The bits of the code stream, taken code by code. A byte is read only when the code needs
// its bits, so nothing beyond the end code is ever asked for.
class CodeReader {
 public:
  explicit CodeReader(GifDataBytes& data) : data_(data) {}

  int read(int width, int mask) {
    while (count_ < width) {
      bits_ |= uint32_t(data_.byte()) << count_;
      count_ += 8;
    }
    const int code = int(bits_ & uint32_t(mask));
    bits_ >>= width;
    count_ -= width;
    return code;
  }

 private:
  GifDataBytes& data_;
  uint32_t bits_ = 0;  // bits read but not yet taken, the next one lowest
  int count_ = 0;
};

}  // namespace

void decode_gif_image(GifDataBytes& data, const GifImage& image) {
  Machine& m = pc();
  GifImageRows rows(m, image);
  CodeReader codes(data);

  const int clear_code = 1 << image.min_code_size;
  const int end_code = clear_code + 1;
  const int first_free = clear_code + 2;
  const int first_width = image.min_code_size + 1;
  const int first_mask = (1 << first_width) - 1;

  std::array<uint16_t, kTableSize> prefix{}, suffix{}, stack{};
  int next_free = first_free, width = first_width, mask = first_mask;
  int previous = 0, first_char = 0;
  // At the start, as after a clear code, the first code is a root character of its own and
  // defines nothing: a stream that does not begin with a clear code decodes as one that does.
  bool fresh = true;

  for (;;) {
    const int code = codes.read(width, mask);
    if (code == end_code) return;
    if (code == clear_code) {
      next_free = first_free;
      width = first_width;
      mask = first_mask;
      fresh = true;
      continue;
    }
    if (fresh) {
      // Only a root character can follow a clear code; anything else is a broken stream.
      if (code >= clear_code) return;
      previous = first_char = code;
      fresh = false;
      rows.put(code);
      if (rows.passed_screen()) return;
      continue;
    }
    if (code > next_free) return;  // a code the table cannot have yet

    if (code < clear_code) {
      // A root code is its own one-character string.
      first_char = code;
      rows.put(code);
    } else {
      int depth = 0;
      int cur = code;
      if (code == next_free) {
        cur = previous;
        stack[size_t(depth++)] = uint16_t(first_char);
      }
      while (cur >= first_free) {
        // A chain longer than the stack only comes from a corrupt stream: stop as at a bad code.
        if (depth == kTableSize) return;
        stack[size_t(depth++)] = suffix[size_t(cur)];
        cur = prefix[size_t(cur)];
      }
      first_char = cur;
      rows.put(cur);
      while (depth > 0) rows.put(stack[size_t(--depth)]);
    }

    if (next_free < kTableSize) {
      prefix[size_t(next_free)] = uint16_t(previous);
      suffix[size_t(next_free)] = uint16_t(first_char);
      ++next_free;
      if (next_free > mask && width < kWidestCode) {
        ++width;
        mask = 2 * mask + 1;
      }
    }
    previous = code;
    if (rows.passed_screen()) return;
  }
}

}  // namespace vesk
