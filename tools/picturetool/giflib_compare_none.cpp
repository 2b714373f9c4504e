// The boot picture check where giflib is not at hand: the desktop's decoder decides alone.
#include "giflib_compare.h"

namespace picturetool {
void compare_with_giflib(const std::string&, const vesk::Screen&, BootGifVerdict&) {}
}  // namespace picturetool
