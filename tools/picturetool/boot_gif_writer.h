#pragma once
// Writing a boot picture with giflib: 320x200, one global table of 256 entries, no local
// table, aspect byte 0, one image at (0, 0) covering the screen, not interlaced.
#include <string>

#include "quantise.h"

namespace picturetool {
// The bytes of the GIF file.
std::string boot_gif_bytes(const IndexedPicture& picture);
// The file, written beside its target and renamed into place, so that a stopped build never
// leaves half a picture where the desktop looks for it.
void write_boot_gif(const std::string& path, const IndexedPicture& picture);
}  // namespace picturetool
