#pragma once
// How wide a text is in a font, as drawtext draws it: the pixels its pen advances over the
// widest line, with the escapes of window files ($b, $u, $i, $c with its digits, $$) taken as
// drawtext takes them, and the font's line height (the height of "A").
#include <cstdint>
#include <string>

#include "machine/bytes.h"

namespace fonttool {

struct TextSize {
  int32_t width = 0;
  int16_t height = 0;
};

// `fnt` are the bytes of a .fnt file that messages call `name`. ToolError when the desktop
// would refuse or stop on the font, or when the width leaves the range of the pen.
TextSize text_size(const std::string& name, const std::string& fnt, const vesk::Bytes& text);

}  // namespace fonttool
