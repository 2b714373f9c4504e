#pragma once
// Icons and PNG pictures through libpng, in memory and as files.
#include <cstdint>
#include <string>

#include "icon_picture.h"
#include "palette.h"

namespace icontool {

// A PNG of any kind, the bytes of the file that messages call `name`.
Icon icon_from_png(const std::string& name, const std::string& png, const Palette& palette);
// The bytes of a PNG file of the icon as the desktop paints it.
std::string icon_png(const std::string& name, const Icon& icon, const Palette& palette);

// Both written through a temporary file beside the target, so that a failed write leaves what
// was there and a device, a FIFO or a link at the path is refused rather than replaced.
void write_icon(const std::string& path, const Icon& icon);
void write_png(const std::string& path, const Icon& icon, const Palette& palette);

}  // namespace icontool
