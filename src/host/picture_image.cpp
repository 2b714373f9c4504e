// Turning the machine's screen into indices and colours for PNG files and the window.
#include "host/picture_image.h"
#include "host/screen_modes.h"

namespace vesk {
namespace {
// Both functions only read the Picture: one turns it into palette indices with 8-bit colours, the
// other into plain text. The two graphics modes copy their pixels unchanged; any other mode value
// is drawn cell by cell from characters, attributes and font.
constexpr int kTextCellWidth = 8, kTextCellHeight = 16;

std::array<uint8_t, 3> dac_colour(const Picture& p, int entry) {
  const uint8_t* e = p.dac + 3 * (entry & 0xFF);
  return {dac_to_8bit(e[0]), dac_to_8bit(e[1]), dac_to_8bit(e[2])};
}
}  // namespace

IndexedImage render_picture(const Picture& p) {
  IndexedImage img;
  if (p.mode == kPictureMode) {
    img.width = p.width; img.height = p.height;
    img.indices.assign(p.pixels, p.pixels + size_t(p.width) * size_t(p.height));
    for (int i = 0; i < 256; ++i) img.palette.push_back(dac_colour(p, i));
    return img;
  }
  // Index c goes through attribute[c] to a DAC entry, so an attribute of 20 takes its colour from
  // dac bytes 60 to 62.
  for (int c = 0; c < 16; ++c) img.palette.push_back(dac_colour(p, p.attribute[c]));
  if (p.mode == kDesktopMode) {
    img.width = p.width; img.height = p.height;
    img.indices.assign(p.pixels, p.pixels + size_t(p.width) * size_t(p.height));
    return img;
  }
  img.width = p.text_cols * kTextCellWidth;
  img.height = p.text_rows * kTextCellHeight;
  img.indices.assign(size_t(img.width) * size_t(img.height), 0);
  for (int row = 0; row < p.text_rows; ++row) {
    for (int col = 0; col < p.text_cols; ++col) {
      const size_t cell = size_t(row) * size_t(p.text_cols) + size_t(col);
      const uint8_t ch = p.text_chars[cell], attr = p.text_attrs[cell];
      // Attribute 0x1E gives foreground 14 on background 1.
      const uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;  // bit 7 blinks, it is no colour
      for (int y = 0; y < kTextCellHeight; ++y) {
        const uint8_t bits = p.font8x16[ch * kTextCellHeight + y];
        uint8_t* out = &img.indices[size_t(row * kTextCellHeight + y) * size_t(img.width) + size_t(col * kTextCellWidth)];
        // The top bit is the leftmost pixel, so a font byte of 0xC0 sets the first two.
        for (int x = 0; x < kTextCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  return img;
}

std::string text_grid_lines(const Picture& p) {
  std::string out;
  for (int row = 0; row < p.text_rows; ++row) {
    std::string line(reinterpret_cast<const char*>(p.text_chars) + size_t(row) * size_t(p.text_cols), size_t(p.text_cols));
    size_t end = line.find_last_not_of(' ');
    // A row of blanks gives npos and becomes an empty line, which keeps one line per text row.
    line.erase(end == std::string::npos ? 0 : end + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace vesk
