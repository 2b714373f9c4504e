// Icons from pixels and back, and icon bitmaps as the desktop reads and writes them.
#include "icon_picture.h"

#include "item_file.h"
#include "common/tool_error.h"

namespace icontool {
using tools::ToolError;
namespace {

// Compared with less-than, so alpha 127 becomes see-through and 128 counts as painted. Partial
// alpha is not blended: from 128 up, the red, green and blue are matched as they stand.
constexpr uint8_t kOpaqueFrom = 128;

std::string size_text(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Ties go to the lower colour number, so a palette with a colour twice gives the first.
int16_t nearest(const Palette& palette, const uint8_t* rgb) {
  int16_t best = 0;
  // A negative distance marks that no entry was looked at yet; a sum of squares cannot be
  // negative, so the first entry is taken whatever its distance.
  long best_distance = -1;
  for (size_t k = 0; k < palette.size(); ++k) {
    long d = 0;
    for (size_t c = 0; c < 3; ++c) {
      const long diff = long(rgb[c]) - long(palette[k][c]);
      d += diff * diff;
    }
    // Strictly less keeps the earlier entry on a tie; with <= the last of two equal colours would
    // win.
    if (best_distance < 0 || d < best_distance) {
      best_distance = d;
      best = int16_t(k);
    }
  }
  return best;
}

// The palette index the desktop mode paints for a colour number below 16: its low 8 bits,
// anything above 15 shown as 15 (so -1 paints 15).
uint8_t painted_index(int16_t k) {
  // The mask keeps the low byte of negative numbers too: -250 gives 6, and -1 gives 255, which the
  // next line brings down to 15.
  const uint8_t v = uint8_t(k & 0xFF);
  return v > 15 ? 15 : v;
}

}  // namespace

// The size is refused before rgba is touched, and icon_from_png relies on that when it passes a
// null pointer for a picture that is too large.
Icon icon_from_rgba(const std::string& name, int width, int height, const uint8_t* rgba, const Palette& palette) {
  if (width > kMaxWidth || height > kMaxHeight)
    throw ToolError(name + ": the picture is " + size_text(width, height) + ", larger than the desktop's " +
                    size_text(kMaxWidth, kMaxHeight));
  Icon icon;
  icon.width = width;
  icon.height = height;
  icon.colours.reserve(size_t(width) * size_t(height));
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
    // In a picture 10 wide, row 1, column 2 (both from 0) is i = 12, so its bytes start at 48 and
    // its alpha is byte 51.
    const uint8_t* p = &rgba[i * 4];
    icon.colours.push_back(p[3] < kOpaqueFrom ? kSeeThrough : nearest(palette, p));
  }
  return icon;
}

std::vector<uint8_t> icon_rgba(const Icon& icon, const Palette& palette) {
  std::vector<uint8_t> px;
  px.reserve(icon.colours.size() * 4);
  for (int16_t k : icon.colours) {
    // This test must come before painted_index, which would turn 16 or 300 into the solid colour
    // 15.
    if (k >= kSeeThrough) {
      px.insert(px.end(), {0, 0, 0, 0});
    } else {
      const Rgb& c = palette[painted_index(k)];
      px.insert(px.end(), {c[0], c[1], c[2], 255});
    }
  }
  return px;
}

Icon remap_icon(const Icon& icon, const Palette& from, const Palette& to) {
  Icon out = icon;
  // A negative number is rewritten as well: -1 shows colour 15 of the old palette and becomes the
  // nearest number of the new one.
  for (int16_t& k : out.colours)
    if (k < kSeeThrough) k = nearest(to, from[painted_index(k)].data());
  return out;
}

std::string icon_text(const Icon& icon) {
  std::string text = std::to_string(icon.width) + "," + std::to_string(icon.height) + "\r\n";
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      if (x) text += ',';
      // Needs colours to hold width * height numbers. A 2x1 icon of 3 and 16 comes out as the
      // lines "2,1" and "3,16".
      text += std::to_string(icon.colours[size_t(y) * size_t(icon.width) + size_t(x)]);
    }
    text += "\r\n";
  }
  return text;
}

Icon read_icon(const std::string& path, const std::string& bytes) {
  ItemFile file(path, bytes);
  Icon icon;
  icon.width = file.number("the width");
  // Taken before the height is read, because line() moves on with each item; both size refusals
  // below name this line.
  const int width_line = file.line();
  icon.height = file.number("the height");
  // Zero and negative sizes must be gone before the product is cast to size_t and before the
  // division by the width below.
  if (icon.width <= 0 || icon.height <= 0)
    throw ToolError(path + ": line " + std::to_string(width_line) + ": the icon is " +
                    size_text(icon.width, icon.height) + ", so the desktop draws nothing of it" + file.line_end_hint());
  if (icon.width > kMaxWidth || icon.height > kMaxHeight)
    throw ToolError(path + ": line " + std::to_string(width_line) + ": the icon is " +
                    size_text(icon.width, icon.height) + ", larger than the desktop's " +
                    size_text(kMaxWidth, kMaxHeight) + file.line_end_hint());
  const size_t count = size_t(icon.width) * size_t(icon.height);
  icon.colours.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Only for the message, counted from 1: with a width of 640, i = 641 is row 2, column 2.
    const int row = int(i) / icon.width + 1, column = int(i) % icon.width + 1;
    icon.colours.push_back(file.number("colour number " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                       " (row " + std::to_string(row) + ", column " + std::to_string(column) + ")"));
  }
  return icon;
}

}  // namespace icontool
