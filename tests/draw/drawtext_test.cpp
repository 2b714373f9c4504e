// The font renderer on the headless host: glyph rows, styles, escapes, line breaks, alignment,
// the font file checks and the errors of bad records, all with small fonts built as bytes.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "draw/drawtext.h"
#include "draw/font_fixture.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

constexpr int kPaper = 1;  // the screen is filled with this so that colour 0 shows

// The test font:
//   space  advance 2, height 3, no rows
//   "$"    advance 2, one row .#
//   "A"    advance 3, nine rows each #.  (glyph 33: the line height is 9)
//   "B"    advance 4, rows #. and ..
//   other  advance 3, one row #.#
std::string test_font() {
  // A glyph number is the character code less 32 for these printable ones: "$" is 36 and glyph 4,
  // "A" 65 and 33, "B" 66 and 34. Bit 15 of a row is its leftmost pixel, so 0x4000 gives .# and
  // 0xA000 gives #.#. The space has no rows, but its height of 3 still places its underline, and
  // datapos 1 keeps its record valid.
  return FontBytes()
      .record(0, 2, 3, 1)
      .glyph(4, 2, {0x4000})
      .glyph(33, 3, std::vector<uint16_t>(9, 0x8000))
      .glyph(34, 4, {0x8000, 0x0000})
      .glyph(127, 3, {0xA000})
      .bytes();
}

// The defaulted comparison lets EXPECT_EQ compare whole lists of ink, so a stray pixel fails a
// test as surely as a missing one.
struct Ink {
  int x, y, colour;
  bool operator==(const Ink&) const = default;
};
using Inks = std::vector<Ink>;

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Ink; a failed
// list then prints as (20,10:9) instead of raw bytes.
void PrintTo(const Ink& i, std::ostream* os) { *os << "(" << i.x << "," << i.y << ":" << i.colour << ")"; }

// Every pixel of the top 40 rows that is not paper, row by row.
Inks inked() {
  Inks out;
  // The scan fixes the order of the result: by row, then by column, whatever order the pixels were
  // painted in. Expected lists must be written in that order. Ink in colour 1 or below row 39 does
  // not appear in it.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 640; ++x)
      if (pc().screen().pixel(x, y) != kPaper) out.push_back({x, y, pc().screen().pixel(x, y)});
  return out;
}

// Stores the given bytes as font "t" and paints the whole screen in paper, so that inked() finds
// just what a test draws afterwards. An empty string makes an empty font file.
struct Desk {
  TestDesk t;
  Desk(const std::string& font = test_font()) {
    t.write("fonts\\t.fnt", font);
    pc().setscreen(12);
    pc().fillrect(0, 0, 639, 479, kPaper);
  }
};

// The parameters are copies, so a colour that drawtext gives back is lost here. A test that looks
// at what comes back has to call drawtext itself with its own variables.
void draw(Bytes text, int16_t x, int16_t y, int16_t colour = 9, int16_t style = 0) {
  Bytes font = "t";
  drawtext(text, x, y, colour, font, style);
}

TEST(DrawText, GlyphsStylesAndEscapes) {
  struct Case {
    const char* what;
    Bytes text;
    int16_t style;
    Inks expected;
  };
  // The pen starts at (20, 10) in colour 9. An underlined space has advance 2 and height 3, so its
  // line covers columns 20 to 22 on row 10 + 3 - 2 = 11. The next one starts at column 22 and
  // repaints that pixel, which is why it expects colour 5 there. Under "B", of height 2, the line
  // falls on row 10 and hides the glyph's own pixel.
  const Case cases[] = {
      {"one pixel at the pen", "B", 0, {{20, 10, 9}}},
      {"bold paints it again one pixel right", "B", 1, {{20, 10, 9}, {21, 10, 9}}},
      {"the pen moves by the advance", "BB", 0, {{20, 10, 9}, {24, 10, 9}}},
      {"$b toggles bold", "$bB", 0, {{20, 10, 9}, {21, 10, 9}}},
      {"escape letters are case-blind", "$BB", 0, {{20, 10, 9}, {21, 10, 9}}},
      {"a second $b turns bold off", "$bB$bB", 0, {{20, 10, 9}, {21, 10, 9}, {24, 10, 9}}},
      {"$b on a bold caller turns it off", "$bB", 1, {{20, 10, 9}}},
      {"italic: rows 0,1 stay, 2-4 -1, 5-7 -2, 8 -3", "$iA", 0,
       {{20, 10, 9}, {20, 11, 9}, {19, 12, 9}, {19, 13, 9}, {19, 14, 9},
        {18, 15, 9}, {18, 16, 9}, {18, 17, 9}, {17, 18, 9}}},
      {"italic and bold", "B", 5, {{20, 10, 9}, {21, 10, 9}}},
      {"underline of a space: advance + 1 pixels at height - 2", "$u ", 0, {{20, 11, 9}, {21, 11, 9}, {22, 11, 9}}},
      {"neighbouring underlines overlap by one pixel", "$u $c5 ", 0,
       {{20, 11, 9}, {21, 11, 9}, {22, 11, 5}, {23, 11, 5}, {24, 11, 5}}},
      {"underline under a glyph uses its own height, unsheared", "$u$iB", 0,
       {{20, 10, 9}, {21, 10, 9}, {22, 10, 9}, {23, 10, 9}, {24, 10, 9}}},
      {"$$ draws one dollar", "$$B", 0, {{21, 10, 9}, {22, 10, 9}}},
      {"an unknown escape draws nothing and keeps the pen", "$xB$?B", 0, {{20, 10, 9}, {24, 10, 9}}},
      {"a final $ draws nothing", "B$", 0, {{20, 10, 9}}},
      {"a $ before a line break swallows it", "B$\rB", 0, {{20, 10, 9}, {24, 10, 9}}},
      {"colour escape with digits", "$c12B", 0, {{20, 10, 12}}},
      {"colour escape without digits is colour 0", "$cB", 0, {{20, 10, 0}}},
      {"leading zeros", "$c0014B", 0, {{20, 10, 14}}},
      {"a line break: the line start, glyph 33's height lower", "B\rB", 0, {{20, 10, 9}, {20, 19, 9}}},
      {"a line break keeps flags and colour", "$b$c4B\rB", 0, {{20, 10, 4}, {21, 10, 4}, {20, 19, 4}, {21, 19, 4}}},
      {"tab, 127 and 128-255 draw glyph 127", "\t\x7F\xC8", 0,
       {{20, 10, 9}, {22, 10, 9}, {23, 10, 9}, {25, 10, 9}, {26, 10, 9}, {28, 10, 9}}},
      {"a space paints nothing", " B", 0, {{22, 10, 9}}},
  };
  for (const auto& c : cases) {
    // The new desk paints the paper again, so ink from one case cannot show up in the next.
    Desk d;
    draw(c.text, 20, 10, 9, c.style);
    EXPECT_EQ(inked(), c.expected) << c.what;
  }
}

TEST(DrawText, AlignsTheWidestLineOnTheScreenWidth) {
  struct Case {
    const char* what;
    Bytes text;
    int16_t x;
    Inks expected;
  };
  // Widths are sums of advances: "BB" is 8 and "BA" 7, whose half is taken as 3, so the line
  // starts at 317. In the last case 2 + 0 + 3 + 4 = 9 puts the start at 631, and the dollar's
  // pixel, in its second column, at 632. The underlined "B" starting at 636 would reach column
  // 640, which is off the screen, so four pixels remain.
  const Case cases[] = {
      {"-1 centres: 320 - 8 div 2", "BB", -1, {{316, 10, 9}, {320, 10, 9}}},
      {"-1 halves an odd width toward zero: 320 - 7 div 2", "BA", -1,
       {{317, 10, 9}, {321, 10, 9}, {321, 11, 9}, {321, 12, 9}, {321, 13, 9}, {321, 14, 9}, {321, 15, 9},
        {321, 16, 9}, {321, 17, 9}, {321, 18, 9}}},
      {"-2 right-aligns: 640 - 8", "BB", -2, {{632, 10, 9}, {636, 10, 9}}},
      {"every line starts where the widest line does", "B\rBB", -2, {{632, 10, 9}, {632, 19, 9}, {636, 19, 9}}},
      {"escapes add nothing to the width", "$c9$b$uB", -2, {{636, 10, 9}, {637, 10, 9}, {638, 10, 9}, {639, 10, 9}}},
      {"the widest line may be the first", "BB\rB", -2, {{632, 10, 9}, {636, 10, 9}, {632, 19, 9}}},
      {"$$ and glyph 127 count their advances, an unknown escape nothing", "$$$x\tB", -2,
       {{632, 10, 9}, {633, 10, 9}, {635, 10, 9}, {636, 10, 9}}},
  };
  for (const auto& c : cases) {
    Desk d;
    draw(c.text, c.x, 10);
    EXPECT_EQ(inked(), c.expected) << c.what;
  }
}

TEST(DrawText, GivesBackTheLastColourAndTheEntryStyle) {
  Desk d;
  Bytes text = "$c3B$bB$c11", font = "t";
  // Style 6 is underline (2) and italic (4). Italic leaves the first two rows of a glyph in place,
  // so it changes nothing for the two-row "B".
  int16_t x = 20, y = 10, colour = 9, style = 6;
  drawtext(text, x, y, colour, font, style);
  // The last escape counts although no glyph follows it. The style comes back as it went in, even
  // though $b switched bold on along the way.
  EXPECT_EQ(colour, 11);
  EXPECT_EQ(style, 6);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);
  // Underlined throughout, the second "B" bold as well.
  EXPECT_EQ(inked(), (Inks{{20, 10, 3}, {21, 10, 3}, {22, 10, 3}, {23, 10, 3}, {24, 10, 3}, {25, 10, 3},
                           {26, 10, 3}, {27, 10, 3}, {28, 10, 3}}));
}

TEST(DrawText, RowsLeftOfTheScreenShowTheBitsThatTheClippedLineStartsWith) {
  // The row #.#...#... starting at column -3: the line is cut at column 0 and its pattern
  // starts there afresh with bit 15, so columns 0, 2 and 6 show (the glyph's own pixels
  // would be at -3, -1 and 3).
  Desk d(FontBytes().glyph(34, 4, {0xA200}).bytes());
  draw("B", -3, 10);
  EXPECT_EQ(inked(), (Inks{{0, 10, 9}, {2, 10, 9}, {6, 10, 9}}));
}

TEST(DrawText, TheFontFile) {
  {
    SCOPED_TRACE("a name without a dot gets .fnt, one with a dot only the folder");
    Desk d;
    // A lookup of t.bin.fnt would find no file and draw nothing, so the pixel shows that the name
    // was used as it stands.
    d.t.write("fonts\\t.bin", test_font());
    Bytes text = "B", font = "t.bin";
    int16_t x = 20, y = 10, colour = 9, style = 0;
    drawtext(text, x, y, colour, font, style);
    EXPECT_EQ(inked(), (Inks{{20, 10, 9}}));
  }
  {
    SCOPED_TRACE("opened under the lowest free number and closed again");
    Desk d;
    d.t.write("held.txt", "x");
    pc().openbinary("held.txt", 1);
    draw("B", 20, 10);
    EXPECT_EQ(inked(), (Inks{{20, 10, 9}}));
    // Number 1 is still held by held.txt, so 2 being free means the font was closed.
    EXPECT_EQ(pc().freefile(), 2);
  }
  {
    SCOPED_TRACE("an empty text opens and closes the file, draws nothing");
    Desk d;
    draw("", 20, 10);
    EXPECT_EQ(inked(), Inks{});
    EXPECT_EQ(pc().freefile(), 1);
  }
  {
    SCOPED_TRACE("a missing font draws nothing and leaves no file");
    Desk d;
    Bytes text = "B", font = "none";
    int16_t x = 20, y = 10, colour = 9, style = 0;
    drawtext(text, x, y, colour, font, style);
    EXPECT_EQ(inked(), Inks{});
    // The attempt to open the font must not leave an empty file of that name behind.
    EXPECT_FALSE(d.t.exists("fonts\\none.fnt"));
    EXPECT_EQ(pc().freefile(), 1);
  }
  {
    SCOPED_TRACE("an empty font file draws nothing and is removed");
    Desk d("");
    draw("B", 20, 10);
    EXPECT_EQ(inked(), Inks{});
    EXPECT_FALSE(d.t.exists("fonts\\t.fnt"));
  }
  {
    SCOPED_TRACE("the wrong signature draws nothing and the file stays");
    // The signature is the right one with its two bytes swapped. The record and rows of "B" are
    // sound, so the blank screen comes from the signature check.
    Desk d(FontBytes().glyph(34, 4, {0x8000}).signature(0x01, 0x00).bytes());
    draw("B", 20, 10);
    EXPECT_EQ(inked(), Inks{});
    EXPECT_TRUE(d.t.exists("fonts\\t.fnt"));
    EXPECT_EQ(pc().freefile(), 1);
  }
}

TEST(DrawText, BadFontsGiveTheirErrorsAndNeverMore) {
  const std::string full = test_font();
  struct Case {
    const char* what;
    std::string font;
    Bytes text;
    int error;  // 0: none
  };
  // The errors are BASIC's: 63 bad record number, 9 subscript out of range, 6 overflow. File
  // positions count from 1, so a datapos of 0 or below gives 63. Cutting the table after 20
  // records makes glyph 34 read as zeros, hence datapos 0 and 63 again. Missing rows do no harm:
  // they read as blank. The largest 16-bit colour is 32767, so 32768 is the first to overflow.
  const Case cases[] = {
      {"datapos 0 of a drawn glyph", FontBytes().record(34, 4, 1, 0).bytes(), "B", 63},
      {"datapos 0 of a space, drawn", FontBytes().record(0, 4, 1, 0).bytes(), " ", 63},
      {"a negative datapos", FontBytes().record(34, 4, 1, -5).bytes(), "B", 63},
      {"a negative height", FontBytes().record(34, 4, -1, 1).bytes(), "B", 9},
      {"datapos is checked before the height", FontBytes().record(34, 4, -1, 0).bytes(), "B", 63},
      {"a line break uses glyph 33's record", FontBytes().record(33, 4, 1, 0).bytes(), "\r", 63},
      {"a line break with a negative height", FontBytes().record(33, 4, -3, 1).bytes(), "\r", 9},
      {"rows past the end read as zeros", FontBytes().record(34, 4, 32767, 2000000).bytes(), "BBB", 0},
      {"a signature-only file: records read as zeros", std::string("\x00\x01", 2), "B", 63},
      {"a signature-only file with an empty text", std::string("\x00\x01", 2), "", 0},
      {"a truncated record table", full.substr(0, 2 + 8 * 20), "B", 63},
      {"truncated rows", full.substr(0, full.size() - 3), "BA\x01", 0},
      {"a colour beyond 16 bits overflows", full, "$c32768B", 6},
      {"a long run of digits overflows", full, "$c00000000000000000000000000000000099999", 6},
      {"the largest colour is fine", full, "$c32767", 0},
  };
  for (const auto& c : cases) {
    // Each case needs a start with no file open: a font left open by a failed case before it would
    // make freefile() give 2 where a good case expects 1.
    Desk d(c.font);
    int got = 0;
    try {
      draw(c.text, 20, 10);
    } catch (const RuntimeError& e) {
      got = e.number();
    }
    EXPECT_EQ(got, c.error) << c.what;
    // After an error the font stays open until the restart closes every file.
    EXPECT_EQ(pc().freefile(), got ? 2 : 1) << c.what;
  }
}

TEST(DrawText, AMissingFontsFolderIsTheOpensError) {
  // A plain TestDesk is used because Desk writes fonts\t.fnt, and with it the folder would exist.
  TestDesk t;
  pc().setscreen(12);
  try {
    draw("B", 20, 10);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    // 76 is BASIC's "Path not found". A font missing from an existing folder draws nothing instead
    // and raises no error.
    EXPECT_EQ(e.number(), 76);
  }
}

TEST(DrawText, FarAwayRowsNeverWrapOntoTheScreen) {
  // 3000 glyphs of advance 11 take the pen past 32767 and on towards 65536 + 20, where 16-bit
  // coordinates would land on the screen again.
  Desk d(FontBytes().glyph(34, 11, {0xFFFF}).bytes());
  // The last glyph starts at 20 + 5999 * 11 = 66009, beyond 65536, so a pen kept in 16 bits would
  // come round to the left edge.
  draw(Bytes(6000, 'B'), 20, 10);
  Inks got = inked();
  // front() and back() below need at least one pixel, so an empty list has to stop the test here.
  ASSERT_FALSE(got.empty());
  // Glyph 5956, counted from 0, starts at exactly 65536. Wrapped to 16 bits it would paint from
  // column 0, and the first ink would lie left of 20.
  EXPECT_EQ(got.front().x, 20);
  EXPECT_EQ(got.back().x, 639);
  // Rows of 16 pixels at an advance of 11 overlap, so the ink has no gaps: 639 - 20 + 1 = 620
  // columns on one row.
  EXPECT_EQ(got.size(), 620u);
}

}  // namespace
}  // namespace vesk::test
