// The font tool, run as the program it is: source to .fnt and back, BDF import of a real font
// that then renders, and the refusals with the line they name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "draw/drawtext.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// The path goes into shell commands without quotes, so the build directory must have no blanks or
// shell characters in its name.
const std::string kTool = std::string(VESK_BINARY_DIR) + "/tools/fonttool/fonttool";

// ARGS reaches the shell as it stands, which lets a test add a redirection such as ">file" behind
// the command. In return every path in it must be a plain shell word.
ShellRun fonttool(const TempDir&, const std::string& args) { return run_shell(kTool + " " + args); }

// A whole, small source: every glyph three pixels wide with one row.
std::string small_source() {
  std::string s = "ink #\npaper .\n";
  for (int code = 32; code <= 127; ++code) s += "\nglyph " + std::to_string(code) + " advance 3\n#.#\n";
  return s;
}

// Drops only lines whose very first character is ';'. Empty lines stay and each kept line gets a
// newline, so a last line without one compares equal to a last line with one.
std::string without_comments(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.empty() || line[0] != ';') out += line + "\n";
  return out;
}

TEST(FontTool, SourceToFntToSourceGivesTheSameText) {
  TempDir dir;
  for (const char* name : {"mssans", "serif", "fixed"}) {
    const std::string source = std::string(VESK_SOURCE_DIR) + "/art/fonts/" + name + ".glyphs";
    // This is an assertion, not an expectation, because the steps after it read the font it
    // writes.
    ASSERT_EQ(fonttool(dir, "compile " + source + " -o " + dir.path() + "/a.fnt").status, 0) << name;
    const ShellRun back = fonttool(dir, "decompile " + dir.path() + "/a.fnt");
    ASSERT_EQ(back.status, 0) << name;
    // The header comments live only in the source; every glyph comes back exactly as drawn.
    EXPECT_EQ(without_comments(back.out), without_comments(read_file(source))) << name;
    write_file(dir.path() + "/b.glyphs", back.out);
    ASSERT_EQ(fonttool(dir, "compile " + dir.path() + "/b.glyphs -o " + dir.path() + "/b.fnt").status, 0);
    EXPECT_EQ(read_file(dir.path() + "/b.fnt"), read_file(dir.path() + "/a.fnt")) << name;
  }
}

TEST(FontTool, RefusesBadSourcesNamingTheLine) {
  const std::string good = small_source();
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    const char* what;
    std::string source;
    std::string message;  // part of the error
  };
  // Line 4 holds "glyph 32 advance 3", line 5 its row; glyph 33 starts at line 7.
  const Case cases[] = {
      {"a row of 17 pixels", replace("#.#\n", "#...............#\n"), "x.glyphs:5: row is 17 pixels wide"},
      {"a missing glyph, named where it belongs", replace("glyph 65 advance 3\n#.#\n", ""), "glyph 65 'A' is missing"},
      {"a glyph twice", replace("glyph 66 ", "glyph 65 "), "already drawn at line"},
      {"a character that is neither ink nor paper", replace("#.#\n", "#x#\n"), "x.glyphs:5: 'x' is neither ink"},
      {"a code outside 32 to 127", replace("glyph 32 ", "glyph 31 "), "x.glyphs:4: the code must be a number from 32 to 127"},
      {"an advance that is no number", replace("glyph 32 advance 3", "glyph 32 advance three"), "x.glyphs:4: the advance"},
      {"rows before any glyph", "#.#\n" + good, "x.glyphs:1: expected \"ink\", \"paper\" or \"glyph\""},
  };
  // Each case has its own directory, so a font left by an earlier case cannot be mistaken for
  // output of this one.
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.path() + "/x.glyphs", c.source);
    const ShellRun r = fonttool(dir, "compile " + dir.path() + "/x.glyphs -o " + dir.path() + "/x.fnt");
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    // A refused source must leave no output file, not even a partial one.
    EXPECT_FALSE(fs::exists(dir.path() + "/x.fnt")) << c.what;
  }
  {
    TempDir dir;
    // The erased text is the header and the row of glyph 65. The blank lines on both sides stay,
    // so what follows moves up by two lines and not by a whole block of three.
    write_file(dir.path() + "/x.glyphs", replace("glyph 65 advance 3\n#.#\n", ""));
    const ShellRun r = fonttool(dir, "compile " + dir.path() + "/x.glyphs -o " + dir.path() + "/x.fnt");
    // Glyph 66 starts at line 4 + 3 * 34 = 106, two lines earlier once glyph 65 is gone.
    EXPECT_NE(r.err.find("x.glyphs:104: glyph 65 'A' is missing"), std::string::npos) << r.err;
  }
}

// The exit status tells the kinds of failure apart: 2 for a command line the tool cannot follow, 1
// for a file it cannot use. Help that was asked for is a success and goes to standard output,
// while the usage text after a mistake goes to standard error.
TEST(FontTool, UsageAndUnreadableFiles) {
  TempDir dir;
  ShellRun r = fonttool(dir, "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("usage: fonttool compile"), std::string::npos);
  r = fonttool(dir, "--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("import-bdf"), std::string::npos);
  r = fonttool(dir, "squash x");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown command \"squash\""), std::string::npos);
  r = fonttool(dir, "compile " + dir.path() + "/none.glyphs -o " + dir.path() + "/x.fnt");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("none.glyphs: cannot open it"), std::string::npos);
  // The length is given because the second byte is zero, at which a plain C string would end.
  write_file(dir.path() + "/bad.fnt", std::string("\x01\x00", 2));
  r = fonttool(dir, "decompile " + dir.path() + "/bad.fnt");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a font file"), std::string::npos);
}

TEST(FontTool, LinesOfOnlyBlanksAreEmptyLines) {
  TempDir dir;
  // The font compiled from this source is the reference. The variants differ from it only in
  // blanks, so their fonts must have the same bytes.
  const std::string plain = small_source();
  write_file(dir.path() + "/plain.glyphs", plain);
  ASSERT_EQ(fonttool(dir, "compile " + dir.path() + "/plain.glyphs -o " + dir.path() + "/plain.fnt").status, 0);
  // Between two glyph blocks, and after a row: a vertical tab, a form feed, blanks of every
  // kind, and the blank line of a file with CR CR LF ends.
  for (const std::string blank : {"\v", "\f", " \t\v\f ", "\r\r"}) {
    std::string source = plain;
    // The blank is put at the start of the header line of glyph 40 with a newline of its own, so
    // it forms a separate line between two glyph blocks.
    source.insert(source.find("glyph 40"), blank + "\n");
    // The offset 3 skips the row "#.#" and stops before its newline, so the blanks trail the row
    // of glyph 32. They must not count as pixels or as characters that are neither ink nor paper.
    source.insert(source.find("#.#\n") + 3, blank);
    write_file(dir.path() + "/x.glyphs", source);
    const ShellRun r = fonttool(dir, "compile " + dir.path() + "/x.glyphs -o " + dir.path() + "/x.fnt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir.path() + "/x.fnt"), read_file(dir.path() + "/plain.fnt"));
  }
}

TEST(FontTool, NamesInputsThatAreNoFiles) {
  TempDir dir;
  const std::string d = dir.path();
  ASSERT_EQ(::mkdir((d + "/folder").c_str(), 0755), 0);
  write_file(d + "/empty.glyphs", "");
  // A source with text but no glyph must get the same message as one of zero bytes.
  write_file(d + "/blank.glyphs", "; only a comment\n\n");
  const struct {
    std::string args, message;
  } cases[] = {
      {"compile " + d + "/folder -o " + d + "/x.fnt", d + "/folder: is a directory, not a font source"},
      {"decompile " + d + "/folder", d + "/folder: is a directory, not a .fnt font file"},
      {"import-bdf " + d + "/folder", d + "/folder: is a directory, not a BDF font"},
      {"compile " + d + "/empty.glyphs -o " + d + "/x.fnt", "empty.glyphs: the source draws no glyph"},
      {"compile " + d + "/blank.glyphs -o " + d + "/x.fnt", "blank.glyphs: the source draws no glyph"},
      // A font file is read where its records point, which a pipe cannot do.
      {"/bin/cat " + d + "/empty.glyphs | " + kTool + " decompile /dev/stdin", "/dev/stdin: cannot read it (a font file is read where its records point"},
  };
  for (const auto& c : cases) {
    // Arguments that start with a slash are a whole shell command, needed for the pipe. The others
    // are put behind the tool's name. In a pipeline the status is that of its last command, here
    // the tool.
    const ShellRun r = c.args[0] == '/' ? run_shell(c.args) : fonttool(dir, c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
  // The compile cases all name this output, so one check after the loop covers them.
  EXPECT_FALSE(fs::exists(d + "/x.fnt"));
}

// First the targets that are no regular files, then the input under a second name, then a run that
// fails over an existing file. The directory listing at the end covers all of these runs, so a
// file added or removed in between must also be reflected in the expected names.
TEST(FontTool, OutputsReplaceOnlyRegularFiles) {
  TempDir dir;
  const std::string d = dir.path();
  write_file(d + "/a.glyphs", small_source());
  ASSERT_EQ(fonttool(dir, "compile " + d + "/a.glyphs -o " + d + "/a.fnt").status, 0);
  write_file(d + "/a.bdf", "STARTFONT 2.1\nFONT_ASCENT 1\nFONT_DESCENT 0\nENDFONT\n");  // refused: no glyphs
  write_file(d + "/kept", "kept");
  ASSERT_EQ(::mkdir((d + "/folder").c_str(), 0755), 0);
  // The link target is relative and so resolves inside the directory, to the file "kept". Writing
  // through the link would change that file, which is checked after the loop.
  ASSERT_EQ(::symlink("kept", (d + "/link").c_str()), 0);
  // Opening a fifo for writing normally blocks until a reader comes, so the tool has to recognise
  // it before opening it, or this test would hang.
  ASSERT_EQ(::mkfifo((d + "/fifo").c_str(), 0644), 0);
  // A private node of the null device, never the real one.
  const bool have_device = ::mknod((d + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  for (const std::string target : {"folder", "link", "fifo", "null"}) {
    // Making a device node usually needs privileges. Without them only this target is left out and
    // the other three are still tested.
    if (target == "null" && !have_device) continue;
    struct stat before {};
    // lstat describes the link itself. With stat a link replaced by a regular file would go
    // unnoticed, because both would show the mode of a regular file.
    ASSERT_EQ(::lstat((d + "/" + target).c_str(), &before), 0);
    for (const std::string& command : {"compile " + d + "/a.glyphs", "decompile " + d + "/a.fnt"}) {
      const ShellRun r = fonttool(dir, command + " -o " + d + "/" + target);
      EXPECT_EQ(r.status, 1) << command << " -o " << target;
      EXPECT_NE(r.err.find(d + "/" + target + ": cannot be written"), std::string::npos) << r.err;
    }
    struct stat after {};
    ASSERT_EQ(::lstat((d + "/" + target).c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << target;
    // The mode alone would not tell one character device from another; the device number does.
    EXPECT_EQ(after.st_rdev, before.st_rdev) << target;
  }
  EXPECT_EQ(read_file(d + "/kept"), "kept");
  // The input itself is no output, even under another name.
  ASSERT_EQ(::link((d + "/a.glyphs").c_str(), (d + "/same.glyphs").c_str()), 0);
  // A hard link has another path but the same inode, so comparing names would not detect that the
  // output is the input.
  ShellRun r = fonttool(dir, "compile " + d + "/a.glyphs -o " + d + "/same.glyphs");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "fonttool: " + d + "/same.glyphs: is the same file as the input " + d +
                       "/a.glyphs, which would be replaced; write the output to another file\n");
  EXPECT_EQ(read_file(d + "/a.glyphs"), small_source());
  // Removed so that the listing below holds only the files it expects.
  ASSERT_EQ(::unlink((d + "/same.glyphs").c_str()), 0);
  // A run that fails leaves the file it would have written as it was.
  write_file(d + "/x.glyphs", "kept");
  // The import fails because a.bdf has no glyphs, and the output that already exists must keep its
  // content.
  EXPECT_EQ(fonttool(dir, "import-bdf " + d + "/a.bdf -o " + d + "/x.glyphs").status, 1);
  EXPECT_EQ(read_file(d + "/x.glyphs"), "kept");
  // Nothing is left beside the outputs.
  std::vector<std::string> names;
  // The listing would show a temporary file that a refused or failed run forgot. Directory order
  // is unspecified, so the names are sorted before they are compared.
  for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"a.bdf", "a.fnt", "a.glyphs", "fifo", "folder", "kept", "link", "x.glyphs"};
  // Index 7 lies between "link" and "x.glyphs", which keeps the expected list in sorted order.
  if (have_device) expected.insert(expected.begin() + 7, "null");
  EXPECT_EQ(names, expected);
}

TEST(FontTool, SaysWhatItWrote) {
  TempDir dir;
  const std::string d = dir.path();
  write_file(d + "/a.glyphs", small_source());
  ShellRun r = fonttool(dir, "compile " + d + "/a.glyphs -o " + d + "/a.fnt");
  // The 96 glyphs are the codes 32 to 127, and the line height is 1 because each glyph has one
  // row. The size is read from the finished file, so the message must give what really reached the
  // disk.
  EXPECT_EQ(r.out, "fonttool: wrote " + d + "/a.fnt: 96 glyphs, line height 1, " +
                       std::to_string(fs::file_size(d + "/a.fnt")) + " bytes\n");
  r = fonttool(dir, "decompile " + d + "/a.fnt -o " + d + "/b.glyphs");
  EXPECT_EQ(r.out, "fonttool: wrote " + d + "/b.glyphs: the source of 96 glyphs, line height 1\n");
  // To standard output the source stays alone there; the line goes to standard error.
  r = fonttool(dir, "decompile " + d + "/a.fnt");
  // Both ways of output must give the same text, so a source can be redirected or piped without
  // the report mixed into it.
  EXPECT_EQ(r.out, read_file(d + "/b.glyphs"));
  EXPECT_EQ(r.err, "fonttool: wrote to standard output: the source of 96 glyphs, line height 1\n");
  // A private node of the device that is always full.
  if (::mknod((d + "/full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    // The shell opens the device without trouble and only the writing fails, so the tool must
    // notice a failed write to standard output and not report success.
    r = fonttool(dir, "decompile " + d + "/a.fnt >" + d + "/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "fonttool: cannot write to standard output\n");
  }
}

// Compiles DIR/NAME.glyphs into fonts\NAME.fnt of the test desktop T and sets the screen
// mode the desktop draws in, so that a text drawn with it shows what the source became.
void install_compiled(const TempDir& dir, TestDesk& t, const std::string& name) {
  const std::string fnt = dir.path() + "/" + name + ".fnt";
  // A fatal assertion returns only from this helper, not from the test. Callers therefore wrap the
  // call in ASSERT_NO_FATAL_FAILURE; without it they would go on to draw with a font that was
  // never installed.
  ASSERT_EQ(fonttool(dir, "compile " + dir.path() + "/" + name + ".glyphs -o " + fnt).status, 0) << name;
  t.write("fonts\\" + name + ".fnt", read_file(fnt));
  pc().setscreen(12);
}

// The 6x13 font of the X fixed fonts, turned into BDF; empty when the packages are missing.
std::string fixed_bdf(const TempDir& dir) {
  const std::string pcf = "/usr/share/fonts/X11/misc/6x13.pcf.gz";
  // An empty result makes the caller skip its test, and so does a failed conversion below. The
  // path returned otherwise lies in DIR, which must outlive its use.
  if (!fs::exists(pcf) || !on_path("pcf2bdf")) return "";
  const std::string bdf = dir.path() + "/6x13.bdf";
  if (std::system(("pcf2bdf -o " + bdf + " " + pcf + " 2>" + bdf + ".err").c_str()) != 0) return "";
  return bdf;
}

TEST(FontTool, ImportsARealBdfFontThatThenRenders) {
  TempDir dir;
  const std::string bdf = fixed_bdf(dir);
  if (bdf.empty()) GTEST_SKIP() << "needs xfonts-base and pcf2bdf";
  // The base name of the source has to be "fixed", because install_compiled builds its input path
  // from the font name.
  ASSERT_EQ(fonttool(dir, "import-bdf " + bdf + " -o " + dir.path() + "/fixed.glyphs").status, 0);
  TestDesk t;
  ASSERT_NO_FATAL_FAILURE(install_compiled(dir, t, "fixed"));
  drawtext("Hi", 10, 20, 15, "fixed");
  // 13 rows a line, 6 pixels a glyph; the capital stands on rows 2 to 10.
  EXPECT_PIXELS((std::vector<std::string>{
                    "............",
                    "............",
                    "#...#.......",
                    "#...#...#...",
                    "#...#.......",
                    "#...#..##...",
                    "#####...#...",
                    "#...#...#...",
                    "#...#...#...",
                    "#...#...#...",
                    "#...#..###..",
                    "............",
                    "............",
                }),
                10, 20);
}

// A small BDF font: FONT_ASCENT 4 and FONT_DESCENT 2, every glyph a 2x2 block on the baseline
// with an advance of 3, unless the test gives it other lines (BBX, rows, DWIDTH).
struct BdfGlyphLines {
  // Width, height, then the offset of the lower left corner from the pen on the baseline. A y
  // offset of 0 puts the bottom row directly above the baseline, which is row 3 of the cell when
  // the ascent is 4.
  std::string bbx = "2 2 0 0";
  // One hexadecimal number a row, with the highest bit leftmost: C0 is 1100 0000, ink in the first
  // two columns.
  std::vector<std::string> rows = {"C0", "C0"};
  // A negative value is not written to the font but tells small_bdf to leave the glyph out.
  int dwidth = 3;
};

std::string small_bdf(const std::map<int, BdfGlyphLines>& glyphs = {},
                      const std::string& properties = "FONT_ASCENT 4\nFONT_DESCENT 2\n") {
  // The count stays 95 even when a glyph is left out, so it is no measure of what the font holds.
  std::string s = "STARTFONT 2.1\n" + properties + "CHARS 95\n";
  for (int code = 32; code <= 126; ++code) {
    auto it = glyphs.find(code);
    const BdfGlyphLines g = it == glyphs.end() ? BdfGlyphLines{} : it->second;
    if (g.dwidth < 0) continue;  // leaves the glyph out
    s += "STARTCHAR c" + std::to_string(code) + "\nENCODING " + std::to_string(code) + "\nDWIDTH " +
         std::to_string(g.dwidth) + " 0\nBBX " + g.bbx + "\nBITMAP\n";
    for (const std::string& row : g.rows) s += row + "\n";
    s += "ENDCHAR\n";
  }
  return s + "ENDFONT\n";
}

TEST(FontTool, BdfGlyphsLeftOfThePenOrBeyondSixteenColumnsMoveAsAWhole) {
  TempDir dir;
  const std::string d = dir.path();
  write_file(d + "/moved.bdf", small_bdf({
                                   // A descender that starts a pixel left of the pen.
                                   {'j', {"3 4 -1 -2", {"20", "20", "20", "C0"}, 3}},
                                   // Ink in columns 2 to 17: moves left by 2.
                                   {'W', {"18 1 0 0", {"3FFFC0"}, 17}},
                                   // A wide box with blank columns: its ink fits where it is.
                                   {'M', {"20 1 0 0", {"A00000"}, 4}},
                               }));
  ShellRun r = fonttool(dir, "import-bdf " + d + "/moved.bdf -o " + d + "/moved.glyphs");
  ASSERT_EQ(r.status, 0) << r.err;
  // The box of "j" starts at column -1, so it moves right by 1. "M" has a box of 20 columns but
  // ink only in columns 0 and 2, so it is not listed. The line height 6 is ascent 4 plus descent
  // 2, and the 96th glyph is code 127, which the font lacks.
  EXPECT_EQ(r.out,
            "fonttool: moved 2 glyphs to lie in 16 columns, by pixels: 87 'W' left 2, 106 'j' right 1\n"
            "fonttool: wrote " + d + "/moved.glyphs: the source of 96 glyphs, line height 6, from the 95 glyphs of " +
                d + "/moved.bdf\n");
  TestDesk t;
  ASSERT_NO_FATAL_FAILURE(install_compiled(dir, t, "moved"));
  // Each keeps its advance: "W" starts 3 pixels after "j", "M" 17 after "W", "A" 4 after "M".
  drawtext("jWMA", 10, 20, 15, "moved");
  // The glyphs start at columns 0, 3, 20 and 24. The ink of "W" fills columns 3 to 18 after its
  // move, and "M" sets 20 and 22. "j" has its lowest row two below the baseline, which is row 5.
  EXPECT_PIXELS((std::vector<std::string>{
                    "..........................",
                    "..........................",
                    "..#.....................##",
                    "..#################.#.#.##",
                    "..#.......................",
                    "##........................",
                }),
                10, 20);
}

TEST(FontTool, BdfImportRefusesNamingTheGlyphAndWhy) {
  auto row_of = [](int code) {  // the first bitmap row of glyph CODE, when the glyphs before it are plain
    // The first 5 is the line of glyph 32's STARTCHAR and the last skips from STARTCHAR to the
    // first bitmap row. For 'j' this gives 5 + 74 * 8 + 5 = 602.
    return std::to_string(5 + (code - 32) * 8 + 5);
  };
  // The numbers follow from BBX and the bits. With x offset -1, row 800000 inks column -1 and row
  // 000080 column 15: each row fits, but together they span 17. A 2-row box at y 3 covers heights
  // 3 and 4, while ascent 4 ends at 3, so one row is too high. At y -4 it covers -4 and -3, both
  // below descent 2.
  const struct {
    const char* what;
    std::string bdf, message;
  } cases[] = {
      {"ink across 17 columns", small_bdf({{'j', {"18 1 -1 0", {"FFFF80"}, 3}}}),
       "x.bdf:" + row_of('j') + ": glyph 106 'j' (STARTCHAR c106) has ink across 17 columns in this row; glyphs are at most 16"},
      {"rows that together span 17 columns", small_bdf({{'j', {"17 2 -1 0", {"800000", "000080"}, 3}}}),
       "glyph 106 'j' (STARTCHAR c106) is 17 pixels wide from its leftmost to its rightmost pixel (columns -1 to 15 "
       "from the pen)"},
      {"ink above the ascent", small_bdf({{'A', {"2 2 0 3", {"C0", "C0"}, 3}}}),
       "glyph 65 'A' (STARTCHAR c65) has ink 1 row above the font's ascent; FONT_ASCENT 5 would make room for it"},
      {"ink below the descent", small_bdf({{'g', {"2 2 0 -4", {"C0", "C0"}, 3}}}),
       "glyph 103 'g' (STARTCHAR c103) has ink 2 rows below the font's descent; FONT_DESCENT 4 would make room"},
      {"a missing glyph", small_bdf({{'A', {"2 2 0 0", {}, -1}}}), "the font has no glyph for code 65 'A'"},
      {"rows other than BBX says", small_bdf({{'A', {"2 3 0 0", {"C0"}, 3}}}), "BBX says 3 rows, BITMAP has 1"},
      {"a cell taller than a glyph can be", small_bdf({}, "FONT_ASCENT 30000\nFONT_DESCENT 2768\n"),
       "FONT_ASCENT 30000 and FONT_DESCENT 2768 make glyphs of 32768 rows; glyphs have at most 32767 rows"},
      {"properties after the glyphs",
       [] {
         std::string s = small_bdf();
         // Inserts the property after the last ENDCHAR. insert() changes the string in place, so
         // the lambda works on a named copy and returns that.
         return s.insert(s.find("ENDFONT"), "FONT_ASCENT 9\n");
       }(),
       "FONT_ASCENT belongs among the properties, before the first glyph"},
      {"more glyphs declared than any font has", small_bdf({}, "FONT_ASCENT 4\nFONT_DESCENT 2\nCHARS 1114113\n"),
       "the font declares 1114113 glyphs; fonttool reads at most 1114112, one for each Unicode code point"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.path() + "/x.bdf", c.bdf);
    // An output that already exists shows more than a missing one would: a refused import must
    // neither replace nor empty it.
    write_file(dir.path() + "/x.glyphs", "kept");
    const ShellRun r = fonttool(dir, "import-bdf " + dir.path() + "/x.bdf -o " + dir.path() + "/x.glyphs");
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(read_file(dir.path() + "/x.glyphs"), "kept") << c.what;
  }
}

TEST(FontTool, BdfImportNamesEveryGlyphItCannotPlaceAndClipCutsThem) {
  TempDir dir;
  const std::string d = dir.path();
  // FFFFF0 is 20 set bits in one row. The rows of "j" ink column 0 and column 17, so only the two
  // together are too wide. "A" has one row at height 4, just above the ascent, and one inside it.
  write_file(d + "/wide.bdf", small_bdf({
                                  // 20 columns in one row.
                                  {'W', {"20 1 0 0", {"FFFFF0"}, 21}},
                                  // Rows that together span 18 columns.
                                  {'j', {"18 2 0 0", {"800000", "000040"}, 19}},
                                  // A row above the ascent.
                                  {'A', {"2 2 0 3", {"C0", "C0"}, 3}},
                              }));
  write_file(d + "/wide.glyphs", "kept");
  ShellRun r = fonttool(dir, "import-bdf " + d + "/wide.bdf -o " + d + "/wide.glyphs");
  EXPECT_EQ(r.status, 1);
  // Only the first line is compared whole. The reasons below it are looked up one by one, so their
  // order is not tested.
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "fonttool: " + d + "/wide.bdf: 3 glyphs cannot be placed (--clip cuts the ink that does not fit):");
  for (const char* why : {"glyph 65 'A' (STARTCHAR c65) has ink 1 row above the font's ascent",
                          "glyph 87 'W' (STARTCHAR c87) has ink across 20 columns in this row",
                          "glyph 106 'j' (STARTCHAR c106) is 18 pixels wide from its leftmost to its rightmost pixel"})
    EXPECT_NE(r.err.find(why), std::string::npos) << why << "\n" << r.err;
  EXPECT_EQ(read_file(d + "/wide.glyphs"), "kept");

  r = fonttool(dir, "import-bdf " + d + "/wide.bdf -o " + d + "/wide.glyphs --clip");
  ASSERT_EQ(r.status, 0) << r.err;
  // The losses are what exceeds the limit: 20 - 16 = 4 columns for "W", 18 - 16 = 2 for "j". The
  // glyphs are listed in the order of their codes.
  EXPECT_NE(r.out.find("fonttool: cut the ink that does not fit from 3 glyphs: 65 'A' lost 1 row above the ascent; "
                       "87 'W' lost 4 columns beyond the 16th; 106 'j' lost 2 columns beyond the 16th\n"),
            std::string::npos)
      << r.out;
  TestDesk t;
  ASSERT_NO_FATAL_FAILURE(install_compiled(dir, t, "wide"));
  // Each keeps its advance and its leftmost 16 columns; "A" keeps its row inside the cell.
  drawtext("WjA", 10, 20, 15, "wide");
  // "j" starts at column 21 and "A" at 21 + 19 = 40. The lower row of "j" had ink only in column
  // 17, so nothing of it is left, and its upper row keeps the pixel in column 21.
  EXPECT_PIXELS((std::vector<std::string>{
                    "........................................##",
                    "..........................................",
                    ".....................#....................",
                    "################..........................",
                    "..........................................",
                    "..........................................",
                }),
                10, 20);
}

TEST(FontTool, ADefaultCharThatDoesNotFitGivesWayToTheBox) {
  TempDir dir;
  const std::string d = dir.path();
  // This font has no DEFAULT_CHAR and no glyph 127, so importing it yields the hollow box that the
  // other import is compared with.
  const std::string plain = small_bdf();
  std::string wide = small_bdf({}, "FONT_ASCENT 4\nFONT_DESCENT 2\nDEFAULT_CHAR 200\n");
  // FFFF80 sets 17 bits, one column more than a glyph may have. Code 200 lies outside 32 to 127,
  // so the glyph matters only as the default character.
  wide.insert(wide.find("ENDFONT"), "STARTCHAR wide\nENCODING 200\nDWIDTH 18 0\nBBX 17 1 0 0\nBITMAP\nFFFF80\nENDCHAR\n");
  write_file(d + "/plain.bdf", plain);
  write_file(d + "/wide.bdf", wide);
  // Both runs must give the same result: a default character that is too wide is neither an error
  // without --clip nor cut with it.
  for (const std::string clip : {"", " --clip"}) {
    const ShellRun r = fonttool(dir, "import-bdf " + d + "/wide.bdf -o " + d + "/wide.glyphs" + clip);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("fonttool: the font's DEFAULT_CHAR, glyph 200 (STARTCHAR wide), has ink across 17 columns in "
                         "this row; glyphs are at most 16 pixels wide; the glyph for every other code is a hollow box "
                         "instead\n"),
              std::string::npos)
        << clip << ": " << r.out;
    ASSERT_EQ(fonttool(dir, "import-bdf " + d + "/plain.bdf -o " + d + "/plain.glyphs").status, 0);
    const std::string box = read_file(d + "/plain.glyphs"), got = read_file(d + "/wide.glyphs");
    // Compares from the header of glyph 127 to the end of the text, which is the glyph that stands
    // for every other code.
    EXPECT_EQ(got.substr(got.find("glyph 127")), box.substr(box.find("glyph 127"))) << clip;
  }
}

// Debian's 100dpi Times 24 and Helvetica Bold 18 in their ISO 10646 versions, turned into BDF;
// empty when the packages are missing.
std::string debian_100dpi_bdf(const TempDir& dir, const std::string& name) {
  const std::string pcf = "/usr/share/fonts/X11/100dpi/" + name + ".pcf.gz";
  if (!fs::exists(pcf) || !on_path("pcf2bdf")) return "";
  const std::string bdf = dir.path() + "/" + name + ".bdf";
  // Messages of the converter go to a file beside the BDF, which keeps them out of the test's
  // output.
  if (std::system(("pcf2bdf -o " + bdf + " " + pcf + " 2>" + bdf + ".err").c_str()) != 0) return "";
  return bdf;
}

TEST(FontTool, LargeRealBdfFontsImportWithClip) {
  const struct {
    const char* name;
    const char* wide_glyph;
    int line_height;
    // Whether the import must report that it replaced the default character, here glyph 0, by the
    // box. The check goes both ways, so an unexpected report fails too.
    bool default_char_boxed;
  } fonts[] = {{"timR24", "glyph 37 '%' (STARTCHAR percent)", 34, true},
               {"helvB18", "glyph 37 '%' (STARTCHAR percent) is 21 pixels wide", 27, false}};
  for (const auto& f : fonts) {
    TempDir dir;
    const std::string bdf = debian_100dpi_bdf(dir, f.name);
    // Skipping leaves the whole test, so the fonts after a missing one are not tried either.
    if (bdf.empty()) GTEST_SKIP() << "needs xfonts-100dpi and pcf2bdf";
    const std::string glyphs = dir.path() + "/font.glyphs", fnt = dir.path() + "/font.fnt";
    ShellRun r = fonttool(dir, "import-bdf " + bdf + " -o " + glyphs);
    // Without --clip the wide percent sign must stop the import. This also proves that the run
    // with --clip below really has something to cut.
    EXPECT_EQ(r.status, 1) << f.name;
    EXPECT_NE(r.err.find(f.wide_glyph), std::string::npos) << r.err;
    r = fonttool(dir, "import-bdf " + bdf + " -o " + glyphs + " --clip");
    ASSERT_EQ(r.status, 0) << f.name << ": " << r.err;
    EXPECT_NE(r.out.find("37 '%' lost "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("the font's DEFAULT_CHAR, glyph 0") != std::string::npos, f.default_char_boxed) << r.out;
    r = fonttool(dir, "compile " + glyphs + " -o " + fnt);
    ASSERT_EQ(r.status, 0) << f.name << ": " << r.err;
    EXPECT_NE(r.out.find("96 glyphs, line height " + std::to_string(f.line_height)), std::string::npos) << r.out;
  }
}

TEST(FontTool, BdfImportStopsAtItsGlyphLimit) {
  // One glyph more than the limit, most of them unencoded and empty; CHARS does not tell.
  TempDir dir;
  std::string s = small_bdf();
  // Cuts off the end line so that more glyphs can follow; it is put back when the file is written.
  s.erase(s.find("ENDFONT"));
  // Each added block is 12 + 12 + 8 = 32 bytes, so this one reservation, about 36 million bytes,
  // spares the loop repeated copying of a growing string.
  s.reserve(s.size() + 1114112 * 32);
  // Counting from 95 to 1114112 inclusive adds 1114018 glyphs to the 95 already there, 1114113 in
  // all. The CHARS line still says 95, so the tool must count the glyphs as it reads, unencoded
  // ones too.
  for (int i = 95; i <= 1114112; ++i) s += "STARTCHAR u\nENCODING -1\nENDCHAR\n";
  write_file(dir.path() + "/many.bdf", s + "ENDFONT\n");
  const ShellRun r = fonttool(dir, "import-bdf " + dir.path() + "/many.bdf");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the font has more than 1114112 glyphs; fonttool reads at most that many"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace vesk::test
