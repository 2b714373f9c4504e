// The console of every mode: characters at the cursor, wrapping, and the print area (all lines
// but the last) that scrolls. In the graphics modes each character is drawn in its cell.
#include <cstring>
#include <string>

#include "machine/screen_modes.h"
#include "machine/charset.h"
#include "machine/screen.h"

namespace vesk {

void Screen::draw_cell(int line, int col) {
  if (mode_ == kTextMode) return;
  const uint8_t ch = text_chars_[size_t(line - 1) * size_t(cols_) + size_t(col - 1)];
  const uint8_t* glyph =
      cell_height_ == kTextCellHeight ? &kCharset8x16[ch * kTextCellHeight] : &kCharset8x8[ch * kSmallCellHeight];
  const int x0 = (col - 1) * kTextCellWidth, y0 = (line - 1) * cell_height_;
  for (int y = 0; y < cell_height_; ++y)
    for (int x = 0; x < kTextCellWidth; ++x) plot(x0 + x, y0 + y, (glyph[y] & (0x80 >> x)) ? 15 : 0);
}

void Screen::new_line() {
  cursor_col_ = 1;
  if (cursor_line_ < rows_ - 1) {
    ++cursor_line_;
    return;
  }
  // Scroll lines 1 to rows-1 up by one; the last line of the screen stays.
  const size_t cols = size_t(cols_), area = size_t(rows_ - 1);
  std::memmove(text_chars_.data(), text_chars_.data() + cols, (area - 1) * cols);
  std::memmove(text_attrs_.data(), text_attrs_.data() + cols, (area - 1) * cols);
  std::memset(text_chars_.data() + (area - 1) * cols, ' ', cols);
  std::memset(text_attrs_.data() + (area - 1) * cols, 0x07, cols);
  if (mode_ != kTextMode) {
    const size_t row_bytes = size_t(width_) * size_t(cell_height_);
    std::memmove(pixels_.data(), pixels_.data() + row_bytes, (area - 1) * row_bytes);
    std::memset(pixels_.data() + (area - 1) * row_bytes, 0, row_bytes);
  }
  cursor_line_ = rows_ - 1;
}

void Screen::put_char(uint8_t c) {
  const size_t cell = size_t(cursor_line_ - 1) * size_t(cols_) + size_t(cursor_col_ - 1);
  text_chars_[cell] = c;
  text_attrs_[cell] = 0x07;
  draw_cell(cursor_line_, cursor_col_);
  if (++cursor_col_ > cols_) new_line();
}

void Screen::printtext(const Bytes& text) {
  for (unsigned char c : text) put_char(c);
  changed_ = 1;  // the text grid changed, whatever the pixels did
  count_change();
}

void Screen::printline(const Bytes& text) {
  printtext(text);
  new_line();
  changed_ = 1;
  count_change();
}

void Screen::printnum(int32_t number) {
  // A blank where a positive number's sign would stand, and one blank behind the digits.
  std::string s(1, number < 0 ? '-' : ' ');
  s += std::to_string(number < 0 ? -int64_t(number) : int64_t(number));
  s += ' ';
  printline(s);
}

}  // namespace vesk
