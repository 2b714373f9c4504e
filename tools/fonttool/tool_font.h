#pragma once
// The font as the font tool holds it: glyphs for the codes 32 to 126 and the glyph drawn for
// every other code (written as code 127), each with its advance and its rows of 16 pixels.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/tool_error.h"

namespace fonttool {

constexpr int kFirstCode = 32, kLastCode = 127;  // 127: the glyph for every code outside 32 to 126
constexpr int kMaxWidth = 16;
constexpr int kMaxRows = 32767;  // a record's height is a signed 16-bit number

struct Glyph {
  int16_t advance = 0;
  std::vector<uint16_t> rows;  // bit 15 is the leftmost pixel
};

struct Font {
  std::array<std::optional<Glyph>, kLastCode + 1> glyphs;  // indexed by code
  std::vector<std::string> comments;                         // a written source's header, without "; "
  char ink = '#', paper = '.';
};

// What goes wrong, already worded for the user: "mssans.glyphs:12: row is 17 pixels wide ...".
using ToolError = tools::ToolError;

inline std::string at(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

inline std::string code_name(int code) {
  std::string s = std::to_string(code);
  if (code > 32 && code < 127) s += std::string(" '") + char(code) + "'";
  if (code == 32) s += " (space)";
  if (code == 127) s += " (every other code)";
  return s;
}

}  // namespace fonttool
