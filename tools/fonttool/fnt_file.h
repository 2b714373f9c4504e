#pragma once
// The .fnt file the desktop reads: the signature 00h 01h, 128 records of 8 bytes (advance,
// height, datapos counted from 1), then every glyph's row words, all little-endian.
#include <string>

#include "tool_font.h"

namespace fonttool {
std::string write_fnt(const Font& font);
// Refuses what the desktop would refuse or fail on, naming the glyph.
Font read_fnt(const std::string& bytes, const std::string& file_name);
}  // namespace fonttool
