// fonttool: makes the desktop's .fnt font files from readable text-art sources, turns them back
// into sources, and imports BDF bitmap fonts as sources.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bdf_import.h"
#include "fnt_file.h"
#include "glyph_source.h"

namespace {

constexpr const char* kUsage =
    "usage: fonttool compile SOURCE.glyphs -o FONT.fnt\n"
    "       fonttool decompile FONT.fnt [-o SOURCE.glyphs]\n"
    "       fonttool import-bdf FONT.bdf [-o SOURCE.glyphs]\n"
    "\n"
    "compile     text-art source to the .fnt file the desktop reads\n"
    "decompile   .fnt file back to its text-art source\n"
    "import-bdf  BDF bitmap font (glyphs up to 16 pixels wide) to a text-art source\n"
    "Without -o the source goes to standard output.\n"
    "\n"
    "A source holds one block per glyph, for every code from 32 to 126 and 127 (drawn for\n"
    "every other code):\n"
    "  ; comment\n"
    "  ink #\n"
    "  paper .\n"
    "  glyph 65 'A' advance 7\n"
    "  ..#....\n"
    "  .#.#...\n"
    "The rows are the glyph's rows from the top, at most 16 pixels wide; their number is its\n"
    "height. The height of 'A' is the font's line height.\n";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw fonttool::ToolError(path + ": cannot open it");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Written beside the target and renamed, so that a build that is stopped, or two builds at once,
// never leave a half-written font where the desktop looks for it.
void write_file(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      throw fonttool::ToolError(path + ": cannot write it");
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw fonttool::ToolError(path + ": cannot write it");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::string command, input, output;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (command.empty()) {
      command = args[i];
    } else if (input.empty() && (args[i].empty() || args[i][0] != '-')) {
      input = args[i];
    } else {
      std::cerr << "fonttool: unexpected argument \"" << args[i] << "\"\n\n" << kUsage;
      return 2;
    }
  }
  const bool known = command == "compile" || command == "decompile" || command == "import-bdf";
  if (!known || input.empty() || (command == "compile" && output.empty())) {
    if (!command.empty() && !known) std::cerr << "fonttool: unknown command \"" << command << "\"\n\n";
    else if (command == "compile" && !input.empty()) std::cerr << "fonttool: compile needs -o FONT.fnt\n\n";
    std::cerr << kUsage;
    return 2;
  }
  try {
    const std::string in = read_file(input);
    std::string out;
    if (command == "compile") out = fonttool::write_fnt(fonttool::read_glyph_source(in, input));
    if (command == "decompile") out = fonttool::write_glyph_source(fonttool::read_fnt(in, input));
    if (command == "import-bdf") out = fonttool::write_glyph_source(fonttool::import_bdf(in, input));
    if (output.empty())
      std::cout << out;
    else
      write_file(output, out);
  } catch (const fonttool::ToolError& e) {
    std::cerr << "fonttool: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
