// The mouse driver's way of counting the pointer's position over each mode's picture.
#include "machine/pointer_position.h"

#include "machine/screen_modes.h"

namespace vesk {
namespace {
constexpr int kDriverTextCell = 8;  // the driver moves by 8 in each direction per text cell
}  // namespace

void mouse_position_of_pixel(int px, int py, int picture_width, int picture_height, int& x, int& y) {
  if (picture_width == kPictureWidth && picture_height == kPictureHeight) {
    x = px * 2;
    y = py;
  } else if (picture_width == kTextPictureWidth && picture_height == kTextPictureHeight) {
    x = px / kTextCellWidth * kDriverTextCell;
    y = py / kTextCellHeight * kDriverTextCell;
  } else {
    x = px;
    y = py;
  }
}

}  // namespace vesk
