#pragma once
// BDF import: the glyphs for the codes 32 to 126 of a BDF bitmap font, placed in cells of the
// font's ascent plus descent rows, at most 16 pixels wide. The glyph for every other code is the
// font's DEFAULT_CHAR when it has one, else a hollow box.
#include <string>

#include "tool_font.h"

namespace fonttool {
Font import_bdf(const std::string& text, const std::string& file_name);
}
