// The font tool, run as the program it is: source to .fnt and back, BDF import of a real font
// that then renders, and the refusals with the line they name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "draw/drawtext.h"
#include "support/program_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

const std::string kTool = std::string(VESK_BINARY_DIR) + "/tools/fonttool/fonttool";

ProgramRun fonttool(const TempDir&, const std::string& args) { return run_program(kTool + " " + args); }

// A whole, small source: every glyph three pixels wide with one row.
std::string small_source() {
  std::string s = "ink #\npaper .\n";
  for (int code = 32; code <= 127; ++code) s += "\nglyph " + std::to_string(code) + " advance 3\n#.#\n";
  return s;
}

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
    ASSERT_EQ(fonttool(dir, "compile " + source + " -o " + dir.path() + "/a.fnt").status, 0) << name;
    const ProgramRun back = fonttool(dir, "decompile " + dir.path() + "/a.fnt");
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
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.path() + "/x.glyphs", c.source);
    const ProgramRun r = fonttool(dir, "compile " + dir.path() + "/x.glyphs -o " + dir.path() + "/x.fnt");
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir.path() + "/x.fnt")) << c.what;
  }
  {
    TempDir dir;
    write_file(dir.path() + "/x.glyphs", replace("glyph 65 advance 3\n#.#\n", ""));
    const ProgramRun r = fonttool(dir, "compile " + dir.path() + "/x.glyphs -o " + dir.path() + "/x.fnt");
    // Glyph 66 starts at line 4 + 3 * 34 = 106, two lines earlier once glyph 65 is gone.
    EXPECT_NE(r.err.find("x.glyphs:104: glyph 65 'A' is missing"), std::string::npos) << r.err;
  }
}

TEST(FontTool, UsageAndUnreadableFiles) {
  TempDir dir;
  ProgramRun r = fonttool(dir, "");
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
  write_file(dir.path() + "/bad.fnt", std::string("\x01\x00", 2));
  r = fonttool(dir, "decompile " + dir.path() + "/bad.fnt");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a font file"), std::string::npos);
}

// The 6x13 font of the X fixed fonts, turned into BDF; empty when the packages are missing.
std::string fixed_bdf(const TempDir& dir) {
  const std::string pcf = "/usr/share/fonts/X11/misc/6x13.pcf.gz";
  if (!fs::exists(pcf) || std::system("command -v pcf2bdf >/dev/null 2>&1") != 0) return "";
  const std::string bdf = dir.path() + "/6x13.bdf";
  if (std::system(("pcf2bdf -o " + bdf + " " + pcf + " 2>/dev/null").c_str()) != 0) return "";
  return bdf;
}

TEST(FontTool, ImportsARealBdfFontThatThenRenders) {
  TempDir dir;
  const std::string bdf = fixed_bdf(dir);
  if (bdf.empty()) GTEST_SKIP() << "needs xfonts-base and pcf2bdf";
  ASSERT_EQ(fonttool(dir, "import-bdf " + bdf + " -o " + dir.path() + "/fixed.glyphs").status, 0);
  ASSERT_EQ(fonttool(dir, "compile " + dir.path() + "/fixed.glyphs -o " + dir.path() + "/fixed.fnt").status, 0);
  TestDesk t;
  t.write("fonts\\fixed.fnt", read_file(dir.path() + "/fixed.fnt"));
  pc().setscreen(12);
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

TEST(FontTool, BdfImportRefusesWideAndMissingGlyphsNamingTheLine) {
  auto bdf = [](int wide_width, bool with_a) {
    std::string s = "STARTFONT 2.1\nFONT_ASCENT 8\nFONT_DESCENT 2\n";  // lines 1-3
    for (int code = 32; code <= 126; ++code) {
      if (code == 'A' && !with_a) continue;
      const int w = code == 'W' ? wide_width : 5;
      s += "STARTCHAR c" + std::to_string(code) + "\nENCODING " + std::to_string(code) + "\nDWIDTH " +
           std::to_string(w + 1) + " 0\nBBX " + std::to_string(w) + " 1 0 0\nBITMAP\nFFFFFF\nENDCHAR\n";
    }
    return s + "ENDFONT\n";
  };
  TempDir dir;
  write_file(dir.path() + "/ok.bdf", bdf(16, true));
  EXPECT_EQ(fonttool(dir, "import-bdf " + dir.path() + "/ok.bdf").status, 0);
  write_file(dir.path() + "/wide.bdf", bdf(17, true));
  ProgramRun r = fonttool(dir, "import-bdf " + dir.path() + "/wide.bdf");
  EXPECT_EQ(r.status, 1);
  // "W" is code 87, the 56th glyph: its STARTCHAR is on line 4 + 55 * 7.
  EXPECT_NE(r.err.find("wide.bdf:389: glyph is 17 pixels wide"), std::string::npos) << r.err;
  write_file(dir.path() + "/noa.bdf", bdf(5, false));
  r = fonttool(dir, "import-bdf " + dir.path() + "/noa.bdf");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no glyph for code 65 'A'"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vesk::test
