#pragma once
// The .fnt file the desktop reads: the signature 00h 01h, 128 records of 8 bytes (advance,
// height, datapos counted from 1), then every glyph's row words, all little-endian.
#include <istream>
#include <string>

#include "tool_font.h"

namespace fonttool {
std::string write_fnt(const Font& font);
// Refuses what the desktop would refuse or fail on, naming the glyph.
// The input must be seekable (a file, or a string stream).
Font read_fnt(std::istream& in, const std::string& file_name);
}  // namespace fonttool
