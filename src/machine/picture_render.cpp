// Rendering the screen: mode 12 as 640x480 with its 16 colours through the attribute registers,
// mode 13 as 320x200 with the DAC's 256, the text mode as 640x400 in 8x16 cells with the 16 text
// colours. Neither the text cursor nor blinking is shown.
#include "machine/picture_render.h"

#include <algorithm>

#include "machine/charset.h"
#include "machine/mouse_driver.h"
#include "machine/screen.h"
#include "machine/screen_modes.h"

namespace vesk {

// The patch is packed to its clipped size, so its rows lie out.width apart, not kPointerSize: with
// left = 630 on a 640-pixel picture, x runs from 630 to 639 and each row holds 10 pixels.
void draw_pointer(const uint8_t* picture, int width, int height, uint8_t all_bits, int left, int top,
                  const uint16_t* screen_mask, const uint16_t* cursor_mask, PointerPatch& out) {
  const int x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int x1 = std::min(left + kPointerSize, width), y1 = std::min(top + kPointerSize, height);
  out.x = x0;
  out.y = y0;
  out.width = std::max(0, x1 - x0);
  out.height = std::max(0, y1 - y0);
  // A square off the picture on one axis can still have a size on the other, so all four fields
  // are cleared together.
  if (out.width == 0 || out.height == 0) {
    out.x = out.y = out.width = out.height = 0;
    return;
  }
  uint8_t* dst = out.pixels.data();
  for (int y = y0; y < y1; ++y) {
    const int row = y - top;
    for (int x = x0; x < x1; ++x) {
      // The bit counts from the unclipped corner, so a pointer cut at the left starts inside its
      // mask: left = -3 makes x = 0 test bit 12.
      const uint16_t bit = uint16_t(0x8000u >> (x - left));
      uint8_t px = picture[size_t(y) * size_t(width) + size_t(x)];
      // The AND must come before the XOR: in 16 colours, a clear screen bit with a set cursor bit
      // gives 15 whatever lay beneath, while both bits set invert the pixel, 5 becoming 10.
      if (!(screen_mask[row] & bit)) px = 0;
      if (cursor_mask[row] & bit) px ^= all_bits;
      *dst++ = px;
    }
  }
}

void PictureRender::make_palette(const Screen& screen) {
  const auto colour = [&screen](int entry) {
    const DacEntry& e = screen.dac().entry(entry);
    return Rgb{dac_to_8bit(e.red), dac_to_8bit(e.green), dac_to_8bit(e.blue)};
  };
  // Mode 13 pixels number DAC entries directly; other modes go through the attribute registers
  // first. The count also yields the pointer's XOR value, colours_ - 1, so it must stay a power of
  // two.
  if (screen.mode() == kPictureMode) {
    colours_ = 256;
    for (int i = 0; i < 256; ++i) palette_[size_t(i)] = colour(i);
  } else {
    colours_ = 16;
    for (int c = 0; c < 16; ++c) palette_[size_t(c)] = colour(screen.attribute_register(c));
  }
}

void PictureRender::draw_text(const Screen& screen) {
  const int cols = screen.text_cols(), rows = screen.text_rows();
  const int width = cols * kTextCellWidth;
  text_pixels_.assign(size_t(width) * size_t(rows * kTextCellHeight), 0);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const uint8_t ch = screen.text_char(row + 1, col + 1), attr = screen.text_attribute(row + 1, col + 1);
      // Attribute 1Fh gives foreground 15 on background 1, and 9Fh gives the same.
      const uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;  // bit 7 blinks, it is no colour
      for (int y = 0; y < kTextCellHeight; ++y) {
        const uint8_t bits = kCharset8x16[ch * kTextCellHeight + y];
        uint8_t* out = &text_pixels_[size_t(row * kTextCellHeight + y) * size_t(width) + size_t(col * kTextCellWidth)];
        for (int x = 0; x < kTextCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

Picture PictureRender::picture(const Screen& screen, const MouseDriver& mouse) {
  const bool text = screen.mode() == kTextMode;
  // Palette and text cells are refreshed only here, so a change that left the generation alone
  // would not reach them.
  if (screen.generation() != generation_) {
    make_palette(screen);
    if (text) draw_text(screen);
    generation_ = screen.generation();
  }
  Picture p;
  p.text_screen = text;
  p.generation = generation_;
  p.palette = palette_.data();
  p.colours = colours_;
  if (text) {
    p.width = screen.text_cols() * kTextCellWidth;
    p.height = screen.text_rows() * kTextCellHeight;
    p.pixels = text_pixels_.data();
    return p;  // the driver draws no pointer on the text screen
  }
  p.width = screen.width();
  p.height = screen.height();
  p.pixels = screen.pixels().data();
  if (!mouse.visible()) return p;
  // In mode 13 the driver counts 640 columns on a 320-pixel screen.
  const int left = (screen.mode() == kPictureMode ? mouse.x() / 2 : mouse.x()) - MouseDriver::kArrowHotX;
  const int top = mouse.y() - MouseDriver::kArrowHotY;
  // The patch contains the picture's own pixels, so a new generation redraws it even under a
  // resting pointer.
  if (generation_ != pointer_generation_ || left != pointer_left_ || top != pointer_top_) {
    draw_pointer(p.pixels, p.width, p.height, uint8_t(colours_ - 1), left, top, MouseDriver::kArrowScreenMask.data(),
                 MouseDriver::kArrowCursorMask.data(), pointer_);
    pointer_generation_ = generation_;
    pointer_left_ = left;
    pointer_top_ = top;
  }
  p.pointer = {pointer_.x, pointer_.y, pointer_.width, pointer_.height, pointer_.pixels.data()};
  return p;
}

}  // namespace vesk
