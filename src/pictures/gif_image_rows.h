#pragma once
// Where the decoded pixels of an image go: column by column along a row, row after row, or in
// the four passes of an interlaced image (every 8th row from row 0, every 8th from row 4, every
// 4th from row 2, every 2nd from row 1). Pixels outside the screen or outside the image's own
// rectangle are dropped; the frame buffer offset of a row is worked out once per row.
#include <algorithm>
#include <array>
#include <cstdint>

#include "machine/screen_modes.h"
#include "machine/machine.h"
#include "pictures/gif_image.h"

namespace vesk {

class GifImageRows {
 public:
  GifImageRows(Machine& machine, const GifImage& image)
      : machine_(machine),
        left_(image.left),
        top_(image.top),
        right_(image.left + image.width),
        bottom_(image.top + image.height),
        shown_right_(std::min(right_, kScreenWidth)),
        interlaced_(image.interlaced),
        x_(image.left),
        y_(image.top) {
    start_row();
  }

  void put(int value) {
    if (x_ < row_end_) machine_.videobyte(row_offset_ + x_, value);
    // >= rather than ==: an image of width 0 then moves on a row at every pixel and soon ends.
    if (++x_ >= right_) next_row();
  }

  // No later pixel of the image can reach the screen.
  bool passed_screen() const { return passed_; }

 private:
  static constexpr int32_t kScreenWidth = kPictureWidth, kLastRow = kPictureBottom;
  static constexpr int kPasses = 4;
  static constexpr std::array<int32_t, kPasses> kPassStart{0, 4, 2, 1};
  static constexpr std::array<int32_t, kPasses> kPassStep{8, 8, 4, 2};

  void next_row() {
    x_ = left_;
    if (!interlaced_) {
      y_ += 1;
    } else {
      y_ += kPassStep[size_t(pass_ < kPasses ? pass_ : kPasses - 1)];
      // A pass that would start at or below the image's bottom has no rows: skip it, so that a
      // short image gets its rows where they belong. After the last pass nothing of the image
      // is left and the rows run on, dropped.
      while (y_ >= bottom_ && pass_ < kPasses) {
        ++pass_;
        if (pass_ < kPasses) y_ = top_ + kPassStart[size_t(pass_)];
      }
    }
    // An interlaced image taller than the screen still has later passes that start near its
    // top; only in the last pass (or when even that starts below the screen) is it over.
    if (y_ > kLastRow && (!interlaced_ || pass_ >= kPasses - 1 || top_ + 1 > kLastRow)) passed_ = true;
    start_row();
  }

  void start_row() {
    row_end_ = y_ <= kLastRow && y_ < bottom_ ? shown_right_ : 0;
    row_offset_ = y_ * kScreenWidth;
  }

  Machine& machine_;
  const int32_t left_, top_, right_, bottom_;
  const int32_t shown_right_;  // the end of a row's pixels on the screen and in the image
  const bool interlaced_;
  int32_t x_, y_;
  int pass_ = 0;
  int32_t row_end_ = 0;  // pixels of this row from x = left up to here are stored; 0: none
  int32_t row_offset_ = 0;
  bool passed_ = false;
};

}  // namespace vesk
