// Modes, palettes, filled boxes, single pixels and the mode 13 frame buffer.
#include "machine/screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "machine/screen_modes.h"
#include "machine/charset.h"
#include "machine/runtime_error.h"

namespace vesk {
namespace {

// Sets up the screen's mode and default colours and does the drawing that needs no line rules. A
// mode switch sizes the pixel buffer and text grid, then loads the palette and blanks the grid, so
// the later bounds checks can rely on width_, height_, cols_ and rows_ matching the buffers. Boxes
// and single pixels are clipped first, then written, and their changes are gathered in changed_,
// which count_change turns into at most one step of generation_. Writes by offset or port move
// generation_ themselves.
constexpr DacEntry kStandardColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

constexpr uint8_t kGreyRamp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// The nine hue rings of the 256-colour default palette: the five intensities each ring steps
// through, from its low to its high value.
constexpr uint8_t kRingSteps[9][5] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};

// 24 hues: blue, magenta, red, yellow, green, cyan and back towards blue.
DacEntry ring_entry(const uint8_t s[5], int i) {
  // For the first ring, i = 0 gives {0, 0, 63}, i = 4 {63, 0, 63}, i = 5 {63, 0, 47} and i = 8
  // {63, 0, 0}. One component moves at a time while the other two stay at lo or hi.
  const uint8_t lo = s[0], hi = s[4];
  if (i <= 4) return {s[i], lo, hi};
  if (i <= 8) return {hi, lo, s[8 - i]};
  if (i <= 12) return {hi, s[i - 8], lo};
  if (i <= 16) return {s[16 - i], hi, lo};
  if (i <= 20) return {lo, hi, s[i - 16]};
  return {lo, s[24 - i], hi};
}

// The 64 colours that the text mode's attribute mapping picks from: bits 0-2 blue, green, red
// at 2/3 intensity, bits 3-5 the same at 1/3.
DacEntry ega_entry(int i) {
  auto level = [i](int hi_bit, int lo_bit) {
    // The two weights add up to 63, the full intensity. For i = 0x14, bits 2 and 4 are set, which
    // gives {42, 21, 0}.
    return uint8_t(((i >> hi_bit) & 1) * 42 + ((i >> lo_bit) & 1) * 21);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// Looked up through ega_entry, these indices give the same sixteen colours as kStandardColours:
// 0x14 is its entry 6 and 0x38 its entry 8.
constexpr uint8_t kTextAttributeMap[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                           0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
constexpr uint8_t kBlankAttribute = 0x07;
constexpr uint8_t kDefaultForeground = 15;

}  // namespace

Screen::Screen(Host& host) : host_(host) {
  // setscreen(0) would return at once here, because mode_ already is text mode, so the constructor
  // does the set-up itself.
  load_default_palette(0);
  clear_text_grid(kBlankAttribute);
}

void Screen::require_graphics() const {
  if (mode_ == kTextMode) raise_error(err::kIllegalFunctionCall);
}

uint8_t Screen::pixel_colour(int colour) const {
  const uint8_t v = uint8_t(colour & 0xFF);
  // In mode 12 a colour of 16 becomes 15, but 256 becomes 0, because the mask comes first. A -1
  // has no special meaning here and ends as 255 in mode 13.
  return (mode_ == kDesktopMode && v > 15) ? 15 : v;
}

uint8_t Screen::line_colour(int colour) const {
  return pixel_colour(colour == -1 ? kDefaultForeground : colour);
}

void Screen::load_default_palette(int mode) {
  if (mode == kPictureMode) {
    for (int i = 0; i < 16; ++i) dac_.set_entry(i, kStandardColours[i]);
    for (int i = 0; i < 16; ++i) dac_.set_entry(16 + i, {kGreyRamp[i], kGreyRamp[i], kGreyRamp[i]});
    // The rings fill entries 32 to 247 (32 + 9 * 24 = 248), and the loop below blacks out the
    // rest.
    for (int ring = 0; ring < 9; ++ring)
      for (int h = 0; h < 24; ++h) dac_.set_entry(32 + ring * 24 + h, ring_entry(kRingSteps[ring], h));
    for (int i = 248; i < 256; ++i) dac_.set_entry(i, {0, 0, 0});
  } else if (mode == kDesktopMode) {
    // Only entries 0 to 16 are written in this mode; the higher ones keep what was loaded before.
    dac_.set_entry(16, {0, 0, 0});
    for (int i = 0; i < 16; ++i) dac_.set_entry(i, kStandardColours[i]);
  } else {
    for (int i = 0; i < 64; ++i) dac_.set_entry(i, ega_entry(i));
    for (int i = 64; i < 256; ++i) dac_.set_entry(i, {0, 0, 0});
  }
  for (int i = 0; i < 16; ++i) attribute_[size_t(i)] = mode == kTextMode ? kTextAttributeMap[i] : uint8_t(i);
  border_ = mode == kDesktopMode ? 16 : 0;
}

void Screen::setscreen(int mode) {
  if (mode != kTextMode && mode != kDesktopMode && mode != kPictureMode) raise_error(err::kIllegalFunctionCall);
  if (mode == mode_) return;  // the same mode: screen and palette stay as they are
  mode_ = mode;
  // Text mode has a size of 0 by 0, so pixels_ becomes empty and pixel() answers 0 everywhere.
  width_ = mode == kDesktopMode ? kDesktopWidth : mode == kPictureMode ? kPictureWidth : 0;
  height_ = mode == kDesktopMode ? kDesktopHeight : mode == kPictureMode ? kPictureHeight : 0;
  pixels_.assign(size_t(width_) * size_t(height_), 0);
  // These must be set before clear_text_grid, which sizes the grid from them. They follow from the
  // cells: 480 / 16 = 30 rows, 320 / 8 = 40 columns.
  cols_ = mode == kPictureMode ? 40 : 80;
  rows_ = mode == kDesktopMode ? 30 : 25;
  cell_height_ = mode == kPictureMode ? kSmallCellHeight : kTextCellHeight;
  load_default_palette(mode);
  clear_text_grid(kBlankAttribute);
  ++generation_;
  host_.trace("mode " + std::to_string(mode));
}

void Screen::clear_text_grid(uint8_t attribute) {
  text_chars_.assign(size_t(cols_) * size_t(rows_), ' ');
  text_attrs_.assign(size_t(cols_) * size_t(rows_), attribute);
  cursor_line_ = 1;
  cursor_col_ = 1;
}

void Screen::clearscreen() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
  clear_text_grid(kBlankAttribute);
  ++generation_;
}

void Screen::fillrect(Coord cx1, Coord cy1, Coord cx2, Coord cy2, int colour) {
  require_graphics();
  int x1 = std::min(cx1.value, cx2.value), x2 = std::max(cx1.value, cx2.value);
  int y1 = std::min(cy1.value, cy2.value), y2 = std::max(cy1.value, cy2.value);
  // Clipping relies on the corners being sorted. At width 640, columns -10 to 5 become 0 to 5,
  // while 700 to 800 becomes 700 to 639, which the test below drops as empty.
  x1 = std::max(x1, 0); y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1); y2 = std::min(y2, height_ - 1);
  if (x1 > x2 || y1 > y2) return;
  const uint8_t c = line_colour(colour);
  const size_t run = size_t(x2 - x1 + 1);
  for (int y = y1; y <= y2; ++y) {
    uint8_t* row = &pixels_[size_t(y) * size_t(width_) + size_t(x1)];
    // The desktop paints most boxes again in the colours they have: such a row stays as it is.
    uint8_t differ = 0;
    // The differences are or-ed together, so the result is zero only when the whole run already
    // has the colour.
    for (size_t i = 0; i < run; ++i) differ |= uint8_t(row[i] ^ c);
    if (!differ) continue;
    std::memset(row, c, run);
    changed_ = 1;
  }
  count_change();
}

void Screen::setpixel(Coord x, Coord y, int colour) {
  require_graphics();
  // plot checks no bounds, so this test has to come before it.
  if (x.value < 0 || y.value < 0 || x.value >= width_ || y.value >= height_) return;
  plot(x.value, y.value, pixel_colour(colour));
  count_change();
}

void Screen::videobyte(int32_t offset, int value) {
  // The 64,000 bytes at A000h exist as such only in mode 13; anything else stays untouched.
  if (mode_ != kPictureMode || offset < 0 || offset >= kPictureWidth * kPictureHeight) return;
  // The offset counts row by row, 320 bytes each: 643 is x = 3, y = 2.
  uint8_t& pixel = pixels_[size_t(offset)];
  if (pixel == uint8_t(value & 0xFF)) return;
  pixel = uint8_t(value & 0xFF);
  ++generation_;
}

void Screen::outport(int port, int value) {
  if (dac_.write_port(uint16_t(port & 0xFFFF), uint8_t(value & 0xFF))) ++generation_;
}

uint8_t Screen::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

uint8_t Screen::text_char(int line, int col) const {
  if (line < 1 || col < 1 || line > rows_ || col > cols_) return ' ';
  return text_chars_[size_t(line - 1) * size_t(cols_) + size_t(col - 1)];
}

uint8_t Screen::text_attribute(int line, int col) const {
  if (line < 1 || col < 1 || line > rows_ || col > cols_) return 0;
  return text_attrs_[size_t(line - 1) * size_t(cols_) + size_t(col - 1)];
}

std::string Screen::text_line(int line) const {
  std::string text;
  for (int col = 1; col <= cols_; ++col) text += char(text_char(line, col));
  // For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
  // A line number out of range ends the same way, since text_char gives blanks for it.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace vesk
