#pragma once
// Writing a boot picture with giflib: 320x200, one global table of 256 entries, no local
// table, aspect byte 0, one image at (0, 0) covering the screen, not interlaced.
#include <string>

#include "quantise.h"

namespace picturetool {
void write_boot_gif(const std::string& path, const IndexedPicture& picture);
}
