// fonttool: makes the desktop's .fnt font files from readable text-art sources, turns them back
// into sources, and imports BDF bitmap fonts as sources.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "bdf_import.h"
#include "fnt_file.h"
#include "common/input_file.h"
#include "common/output_not_input.h"
#include "common/tool_main.h"
#include "glyph_source.h"
#include "host/output_file.h"
#include "text_size.h"

namespace {

// A font file of the desktop's 96 glyphs is a few kilobytes even with tall glyphs; far more is
// not a font that measure reads.
constexpr size_t kMostFontBytes = 64'000'000;

constexpr const char* kUsage =
    "usage: fonttool compile SOURCE.glyphs -o FONT.fnt\n"
    "       fonttool decompile FONT.fnt [-o SOURCE.glyphs]\n"
    "       fonttool import-bdf FONT.bdf [-o SOURCE.glyphs] [--clip]\n"
    "       fonttool measure FONT.fnt TEXT\n"
    "\n"
    "  compile     text-art source to the .fnt file the desktop reads\n"
    "  decompile   .fnt file back to its text-art source\n"
    "  import-bdf  BDF bitmap font (glyphs up to 16 pixels wide) to a text-art source; a glyph\n"
    "              whose pixels start left of the pen or end beyond 16 columns is moved to fit,\n"
    "              keeping its advance, and the tool says which glyphs moved. Glyphs that cannot\n"
    "              be placed (wider than 16 pixels, ink above the ascent or below the descent)\n"
    "              are all named and the font is refused; --clip cuts their ink to fit instead\n"
    "              and says what each lost. A DEFAULT_CHAR that cannot be placed gives way to a\n"
    "              hollow box.\n"
    "  measure     prints WIDTH HEIGHT: how many pixels drawtext moves the pen over TEXT (its\n"
    "              widest line), escapes such as $b, $c4 and $$ taken as in window files, and\n"
    "              the font's line height\n"
    "Without -o the source goes to standard output. An output file is written only when it is\n"
    "missing or a regular file, and replaced only when the whole file was written.\n"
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

// The input as a stream. A directory opens like a file on Linux and then reads as empty, which
// would make every glyph "missing": it is named for what it is instead.
std::ifstream open_input(const std::string& path, const char* what) {
  // The checks go from the path to the stream: stat gives the reason for a missing file, and the
  // directory test has to come before the open, which would succeed. Binary mode hands the bytes
  // to the readers unchanged.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) throw fonttool::ToolError(path + ": cannot open it (" + std::strerror(errno) + ")");
  if (S_ISDIR(st.st_mode)) throw fonttool::ToolError(path + ": is a directory, not " + what);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw fonttool::ToolError(path + ": cannot open it (" + std::strerror(errno) + ")");
  return in;
}

// A font without an 'A' is reported with line height 0; the test keeps the missing glyph from
// being read.
std::string line_height(const fonttool::Font& font) {
  return "line height " + std::to_string(font.glyphs['A'] ? font.glyphs['A']->rows.size() : 0);
}

int glyph_count(const fonttool::Font& font) {
  int n = 0;
  for (const auto& g : font.glyphs) n += g.has_value();
  return n;
}

// A source goes to its file through a temporary beside it, or to standard output.
void write_source(const fonttool::Font& font, const std::string& output) {
  if (output.empty()) {
    fonttool::write_glyph_source(std::cout, font);
    // Output may still sit in the buffer, so it is flushed first; otherwise a failure such as a
    // full disk would not show in the state tested next.
    std::cout.flush();
    if (!std::cout) throw fonttool::ToolError("cannot write to standard output");
    return;
  }
  // The function is given the path of the temporary and writes the source there. Errors name the
  // requested output instead, which is the path the user typed.
  vesk::write_output_file(output, [&](const std::string& temp) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    fonttool::write_glyph_source(out, font);
    // Closing writes out what is still buffered and sets the fail state if that goes wrong, so the
    // stream is tested after it and not before.
    out.close();
    if (!out) throw vesk::OutputFileError(output + ": cannot be written (" + std::strerror(errno) + ")");
  });
}

// What was written, as one line: on standard output, or on standard error when the source
// itself went to standard output.
std::ostream& report(const std::string& output) { return output.empty() ? std::cerr : std::cout; }

std::string written(const std::string& output) {
  return output.empty() ? "fonttool: wrote to standard output: " : "fonttool: wrote " + output + ": ";
}

int run(const std::string& command, const std::string& input, const std::string& output, bool clip) {
  if (!output.empty()) {
    // "compile a.glyphs -o a.glyphs" would put the font where its only source was.
    tools::check_output_is_not_input(output, {input});
    vesk::check_output_path(output);  // before any work, so a bad -o costs nothing
  }
  if (command == "compile") {
    std::ifstream in = open_input(input, "a font source");
    const fonttool::Font font = fonttool::read_glyph_source(in, input);
    const std::string bytes = fonttool::write_fnt(font);
    vesk::write_output_file(output, bytes);
    std::cout << written(output) << glyph_count(font) << " glyphs, " << line_height(font) << ", " << bytes.size()
              << " bytes\n";
  } else if (command == "decompile") {
    std::ifstream in = open_input(input, "a .fnt font file");
    const fonttool::Font font = fonttool::read_fnt(in, input);
    write_source(font, output);
    report(output) << written(output) << "the source of " << glyph_count(font) << " glyphs, " << line_height(font)
                   << "\n";
  } else {
    std::ifstream in = open_input(input, "a BDF font");
    const fonttool::BdfImport bdf = fonttool::import_bdf(in, input, {.clip = clip});
    write_source(bdf.font, output);
    if (!bdf.moved.empty())
      report(output) << "fonttool: moved " << bdf.moved.size() << (bdf.moved.size() == 1 ? " glyph" : " glyphs")
                     << " to lie in 16 columns, by pixels: " << fonttool::describe_moves(bdf.moved) << "\n";
    if (!bdf.cut.empty())
      report(output) << "fonttool: cut the ink that does not fit from " << bdf.cut.size()
                     << (bdf.cut.size() == 1 ? " glyph: " : " glyphs: ") << fonttool::describe_cuts(bdf.cut) << "\n";
    if (!bdf.default_char_note.empty()) report(output) << "fonttool: " << bdf.default_char_note << "\n";
    report(output) << written(output) << "the source of " << glyph_count(bdf.font) << " glyphs, "
                   << line_height(bdf.font) << ", from the " << bdf.glyphs_read << " glyphs of " << input << "\n";
  }
  return 0;
}

// WIDTH HEIGHT of a text in a font file.
int measure(const std::string& font, const std::string& text) {
  const fonttool::TextSize size =
      fonttool::text_size(font, tools::read_input_file(font, kMostFontBytes, "a font file"), text);
  std::cout << size.width << " " << size.height << "\n";
  return 0;
}

// The command, its input and its output from the command line.
int run_command_line(const std::vector<std::string>& args) {
  // The text may be anything, "-o" and an empty text included.
  if (!args.empty() && args[0] == "measure") {
    if (args.size() != 3) throw tools::UsageError("measure takes a font file and one text: measure FONT.fnt TEXT");
    return measure(args[1], args[2]);
  }
  std::string command, input, output;
  bool clip = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (args[i] == "--clip" && command == "import-bdf") {
      clip = true;
    } else if (command.empty()) {
      command = args[i];
    } else if (input.empty() && (args[i].empty() || args[i][0] != '-')) {
      input = args[i];
    } else {
      throw tools::UsageError("unexpected argument \"" + args[i] + "\"");
    }
  }
  if (command.empty()) throw tools::UsageError("no command");
  if (command != "compile" && command != "decompile" && command != "import-bdf")
    throw tools::UsageError("unknown command \"" + command + "\"");
  if (input.empty()) throw tools::UsageError(command + " needs an input file");
  if (command == "compile" && output.empty()) throw tools::UsageError("compile needs -o FONT.fnt");
  return run(command, input, output, clip);
}

}  // namespace

int main(int argc, char** argv) { return tools::run_tool({"fonttool", kUsage}, argc, argv, run_command_line); }
