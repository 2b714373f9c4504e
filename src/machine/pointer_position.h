#pragma once
// The mouse driver's coordinates of a pixel of the picture the machine shows, for a host that
// knows where its pointer is over that picture.

namespace vesk {

// Mode 12's 640x480 as they are, mode 13's 320x200 with twice the columns (the driver counts
// 640), the 640x400 text screen in 8-unit cells. The picture's size says which mode made it.
void mouse_position_of_pixel(int px, int py, int picture_width, int picture_height, int& x, int& y);

}  // namespace vesk
