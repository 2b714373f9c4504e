#pragma once
// What giflib makes of a boot picture that the desktop's decoder showed, added to the verdict's
// problems and notes. Without giflib (giflib_compare_none.cpp) the decoder's verdict stands alone.
#include <string>

#include "boot_gif_check.h"
#include "machine/screen.h"

namespace picturetool {
void compare_with_giflib(const std::string& bytes, const vesk::Screen& screen, BootGifVerdict& v);
}
