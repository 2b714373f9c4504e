// fonttool measure against the desktop itself: the width it prints is where drawtext puts the
// next glyph after the text, found in the pixels of the headless host, and the height is where
// drawtext puts the next line.
#include <gtest/gtest.h>

#include <climits>

#include "draw/drawtext.h"
#include "common/tool_error.h"
#include "fonttool/text_size.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

const std::string kTool = std::string(VESK_BINARY_DIR) + "/tools/fonttool/fonttool";
constexpr int kMarkColour = 9;  // no text of the table uses it
const Bytes kMark = "$c9|";

std::string font_path(const std::string& font) { return std::string(VESK_DESK_DIR) + "/fonts/" + font + ".fnt"; }

// The text as one word of a shell command line.
std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The leftmost column and the top row of the marker's colour, drawn after TEXT at (0, 20).
std::pair<int, int> mark_after(const std::string& font, const Bytes& text) {
  pc().fillrect(0, 0, 639, 479, 0);
  drawtext(text + kMark, 0, 20, 15, font);
  int left = INT_MAX, top = INT_MAX;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (pc().screen().pixel(x, y) == kMarkColour) left = std::min(left, x), top = std::min(top, y);
  return {left, top};
}

TEST(FontToolMeasure, PrintsThePixelsDrawtextAdvancesAndTheLineHeight) {
  // Every escape of window files, upper and lower case, with the styles off again at the end,
  // so that the marker behind the text is drawn upright.
  const Bytes texts[] = {
      "",
      "Hello",
      "Styles: $bbold$b, $uunderlined$u, $iitalic$i",
      "Colours: $c4red $c10green $c1blue$c0",
      "$BBIG$b $Uu$u $Ii$i $C12c",
      "$$5, $$$$ and a lone $x unknown escape",
      "bytes outside the font: \x80\xff\x01",
      "a caption that is wide enough to need most of a window's width",
  };
  for (const std::string font : {"mssans", "serif"}) {
    TestDesk t;
    t.write("fonts\\" + font + ".fnt", read_file(font_path(font)));
    pc().setscreen(12);
    const auto [mark_left, mark_top] = mark_after(font, "");
    for (const Bytes& text : texts) {
      const ShellRun r = run_shell(kTool + " measure " + font_path(font) + " " + quoted(text));
      ASSERT_EQ(r.status, 0) << font << " " << text << ": " << r.err;
      const int drawn = mark_after(font, text).first - mark_left;
      const int height = mark_after(font, "A\r").second - mark_top;
      EXPECT_EQ(r.out, std::to_string(drawn) + " " + std::to_string(height) + "\n") << font << ": " << text;
    }
  }
}

TEST(FontToolMeasure, TheWidestLineCountsAndFontsTheDesktopRefusesAreRefused) {
  const std::string mssans = read_file(font_path("mssans"));
  const fonttool::TextSize one = fonttool::text_size("mssans.fnt", mssans, "Hello, world");
  EXPECT_EQ(fonttool::text_size("mssans.fnt", mssans, "Hi\rHello, world\rHo").width, one.width);
  EXPECT_EQ(fonttool::text_size("mssans.fnt", mssans, "a lone dollar at the end$").width,
            fonttool::text_size("mssans.fnt", mssans, "a lone dollar at the end").width);
  EXPECT_THROW(fonttool::text_size("bad.fnt", std::string("\x01\x00", 2), "x"), tools::ToolError);

  TempDir dir;
  write_file(dir.path() + "/bad.fnt", "not a font");
  const ShellRun bad = run_shell(kTool + " measure " + dir.path() + "/bad.fnt x");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("bad.fnt: not a font file"), std::string::npos) << bad.err;
  const ShellRun folder = run_shell(kTool + " measure " + dir.path() + " x");
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("is a directory"), std::string::npos) << folder.err;
  EXPECT_EQ(run_shell(kTool + " measure " + font_path("mssans")).status, 2);
  // A text that looks like an option is still the text.
  EXPECT_EQ(run_shell(kTool + " measure " + font_path("mssans") + " -o").status, 0);
}

}  // namespace
}  // namespace vesk::test
