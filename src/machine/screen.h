#pragma once
// The VGA screen: the three modes the desktop uses, their pixel buffers, the DAC and the
// attribute registers, the drawing primitives with their clipping and 16-bit line styles,
// the frame buffer of mode 13 and the text console with its cursor and print area.
//   mode 0   80x25 text, cells of 8x16, attribute bytes
//   mode 12  640x480, pixel values 0-15 through the 16 attribute registers, text 80x30 (8x16)
//   mode 13  320x200, pixel values 0-255 straight to the DAC, text 40x25 (8x8)
// Drawing in text mode is error 5; nothing outside the visible area is ever touched.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "machine/bytes.h"
#include "machine/coord.h"
#include "machine/screen_modes.h"
#include "machine/vga_dac.h"

namespace vesk {

class Screen {
 public:
  explicit Screen(Host& host);

  // The screen is in text mode with nothing on it, as DOS leaves it; no switch was made yet.
  int mode() const { return mode_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void setscreen(int mode);
  void drawline(Coord x1, Coord y1, Coord x2, Coord y2, int colour, int style);
  // drawline(x, y, x + 15, y, colour, row): the font renderer's glyph row, bit 15 at x. A row
  // wholly on the screen is two table lookups rather than a walk through the line rules.
  void glyph_row(int x, int y, int colour, uint16_t row);
  // count glyph rows from (x, y) down, row k as glyph_row(x, y + k, colour, rows[k]).
  void glyph_rows(int x, int y, int colour, const uint16_t* rows, int count);
  void drawrect(Coord x1, Coord y1, Coord x2, Coord y2, int colour, int style);
  void fillrect(Coord x1, Coord y1, Coord x2, Coord y2, int colour);
  void setpixel(Coord x, Coord y, int colour);
  void clearscreen();
  void videobyte(int32_t offset, int value);
  void outport(int port, int value);
  void printline(const Bytes& text);
  void printtext(const Bytes& text);
  void printnum(int32_t number);

  // Looking without touching: tests, screenshots and the window.
  uint8_t pixel(int x, int y) const;
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  const VgaDac& dac() const { return dac_; }
  uint8_t attribute_register(int i) const { return attribute_[size_t(i & 15)]; }
  int text_cols() const { return cols_; }
  int text_rows() const { return rows_; }
  uint8_t text_char(int line, int col) const;  // line and col from 1
  uint8_t text_attribute(int line, int col) const;
  std::string text_line(int line) const;       // its characters, trailing spaces dropped
  int cursor_line() const { return cursor_line_; }
  int cursor_col() const { return cursor_col_; }
  // Goes up when what the screen shows changes, and only then: drawing the same pixels again
  // leaves it, so that a host can tell a changed picture without comparing whole pictures.
  uint64_t generation() const { return generation_; }

 private:
  void require_graphics() const;
  uint8_t line_colour(int colour) const;   // -1 means the default foreground
  uint8_t pixel_colour(int colour) const;  // low 8 bits; above 15 is 15 in mode 12
  // One styled line; the pattern starts at bit 15 - (style_offset mod 16). Returns the number of
  // pixels the clipped line has, so that a box can go on with the pattern.
  int styled_line(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t style, int style_offset);
  void plot(int x, int y, uint8_t colour) {
    uint8_t& pixel = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    changed_ |= uint8_t(pixel ^ colour);
    pixel = colour;
  }
  // Ends a drawing call: the generation moves when one of its pixels took a new value.
  void count_change() {
    if (changed_) ++generation_;
    changed_ = 0;
  }
  void load_default_palette(int mode);
  void put_char(uint8_t c);
  void new_line();
  void draw_cell(int line, int col);
  void clear_text_grid(uint8_t attribute);

  Host& host_;
  int mode_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  VgaDac dac_;
  std::array<uint8_t, 16> attribute_{};
  uint8_t border_ = 0;
  int cols_ = 80, rows_ = 25;
  int cell_height_ = kTextCellHeight;
  std::vector<uint8_t> text_chars_, text_attrs_;
  int cursor_line_ = 1, cursor_col_ = 1;
  uint64_t generation_ = 0;
  uint8_t changed_ = 0;  // not zero once the drawing call under way changed a pixel
};

}  // namespace vesk
