// showgif on files it cannot show: each ends in the way the boot screen means it to, with its message (the program
// ends, status 1), a numbered run-time error, or a picture left as far as it got; never a
// crash, a hang or a write outside the frame buffer.
#include <gtest/gtest.h>

#include "state/desktop_state.h"
#include "pictures/gif_fixture.h"
#include "pictures/showgif.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

// How a call ended: "shown", "ended 1" (the program ended) or "error N".
struct Outcome {
  std::string end;
  std::string message;  // line 1 of the screen's text grid
  int mode = 0;
};

Outcome run_showgif(TestDesk& t, const std::string& gif) {
  t.write("gfx\\boot.gif", gif);
  Outcome out;
  try {
    showgif("gfx\\boot.gif");
    out.end = "shown";
  } catch (const ProgramEnd& e) {
    out.end = "ended " + std::to_string(e.status);
  } catch (const RuntimeError& e) {
    out.end = "error " + std::to_string(e.number());
  }
  out.message = pc().screen().text_line(1);
  out.mode = pc().screen().mode();
  pc().closealltext();
  return out;
}

// Codes of a 2-bit image (m = 2): clear 4, end 5, first free 6, 3 bits wide at first.
constexpr int kClear = 4, kEnd = 5;
std::string codes3(std::vector<int> codes) {
  std::vector<std::pair<int, int>> c;
  for (int code : codes) c.push_back({code, 3});
  return pack_codes(c);
}

struct BadCase {
  const char* name;
  std::string gif;
  const char* end;
  const char* message;  // nullptr: no message to check
  int mode;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ShowGifBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(ShowGifBadInput, EndsAsItShould) {
  const BadCase& c = GetParam();
  TestDesk t;
  const Outcome o = run_showgif(t, c.gif);
  EXPECT_EQ(o.end, c.end);
  if (c.message) {
    EXPECT_EQ(o.message, c.message);
  }
  EXPECT_EQ(o.mode, c.mode);
}

const std::string kOneTwoEnd = sub_blocks(codes3({kClear, 1, 2, kEnd}));

INSTANTIATE_TEST_SUITE_P(
    Files, ShowGifBadInput,
    ::testing::Values(
        // Refusals come before the mode switch: the message is on the text screen.
        BadCase{"AspectNotZero", gif_head({.aspect = 49}) + kOneTwoEnd, "ended 1", "Bad screen descriptor.", 0},
        BadCase{"LocalColourTable", gif_head({.image_packed = 0x80}) + kOneTwoEnd, "ended 1",
                "Can't handle local colormaps.", 0},
        BadCase{"TrailerBeforeTheImage", gif_head({.blocks = "\x3B"}) + kOneTwoEnd, "ended 1", "Unknown extension type.", 0},
        BadCase{"UnknownBlock", gif_head({.blocks = "\x01"}) + kOneTwoEnd, "ended 1", "Unknown extension type.", 0},
        BadCase{"UnknownBlockAfterAnExtension", gif_head({.blocks = std::string("\x21\xF9\x04" "abcd\x00\x99", 9)}) + kOneTwoEnd,
                "ended 1", "Unknown extension type.", 0},
        BadCase{"EmptyFile", "", "ended 1", "Unknown extension type.", 0},
        // The first codes would be 13 bits wide: refused like the other unshowable files.
        BadCase{"MinimumCodeSize12", gif_head({.min_code_size = 12}) + kOneTwoEnd, "ended 1", "Bad code size.", 0},
        BadCase{"MinimumCodeSize11", gif_head({.min_code_size = 11}) + sub_blocks(pack_codes({{2048, 12}, {1, 12}, {2049, 12}})),
                "shown", nullptr, 13},
        // Broken data ends the decoding where it is, or is error 5 when data runs out.
        BadCase{"CodeAboveNextFree", gif_head({}) + sub_blocks(codes3({kClear, 1, 7, 1, kEnd})), "shown", nullptr, 13},
        BadCase{"ZeroSizeSubBlockInsideTheData",
                gif_head({.width = 20}) + [] {
                  const std::string raw = codes3({kClear, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, kEnd});
                  return std::string(1, '\x02') + raw.substr(0, 2) + '\0' + sub_blocks(raw.substr(2));
                }(),
                "error 5", nullptr, 13},
        BadCase{"DataWithoutEndCode", gif_head({}) + sub_blocks(codes3({kClear, 1, 2})), "error 5", nullptr, 13},
        BadCase{"NoDataAtAll", gif_head({}), "error 5", nullptr, 13}),
    [](const auto& info) { return std::string(info.param.name); });

// What the broken streams above leave: a background of colour 2 shows what was drawn.
TEST(ShowGifBrokenStream, StopsAtACodeAboveTheNextFree) {
  TestDesk t;
  //   clear; 1; 7 while 6 is the next free code: the stream is broken, decoding ends.
  EXPECT_EQ(run_showgif(t, gif_head({.background = 2}) + sub_blocks(codes3({kClear, 1, 7, 1, kEnd}))).end, "shown");
  EXPECT_PIXELS({"12222222"}, 0, 0);
  EXPECT_EQ(pc().freefile(), 1);
}

TEST(ShowGifBrokenStream, OnlyARootCanFollowAClearCode) {
  TestDesk t;
  EXPECT_EQ(run_showgif(t, gif_head({.background = 2}) + sub_blocks(codes3({kClear, 6, 1, kEnd}))).end, "shown");
  EXPECT_PIXELS({"22222222"}, 0, 0);
}

TEST(ShowGifBrokenStream, ClearCodesInARowAndAClearBeforeTheEnd) {
  TestDesk t;
  EXPECT_EQ(run_showgif(t, gif_head({.background = 2}) + sub_blocks(codes3({kClear, kClear, 1, 3, kClear, kEnd}))).end,
            "shown");
  EXPECT_PIXELS({"13222222"}, 0, 0);
}

TEST(ShowGifMissingFile, IsCreatedEmptyAndRefused) {
  TestDesk t;
  t.write("gfx\\readme.txt", "");
  try {
    showgif("gfx\\boot.gif");
    FAIL() << "an empty picture was shown";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(pc().screen().text_line(1), "Unknown extension type.");
  EXPECT_TRUE(t.exists("gfx\\boot.gif"));
  EXPECT_EQ(t.read("gfx\\boot.gif"), "");
}

TEST(ShowGifMissingFile, MissingFolderIsError76) {
  TestDesk t;
  try {
    showgif("gfx\\boot.gif");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kPathNotFound);
  }
}

TEST(ShowGifMissingFile, FileNumberOneInUseIsError55) {
  TestDesk t;
  t.write("other.txt", "x");
  pc().openbinary("other.txt", 1);
  try {
    showgif("gfx\\boot.gif");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kFileAlreadyOpen);
  }
}

// The descriptor's numbers are unsigned: 65535 is a wide image, not a negative one.
TEST(ShowGifOddSizes, Width65535ShowsItsFirst320Columns) {
  GifPicture p;
  p.colours = test_colours(256);
  p.width = 65535, p.height = 2;
  p.pixels = test_pixels(p.width, p.height, 256, 5);
  TestDesk t;
  EXPECT_EQ(run_showgif(t, encode_without_clear_at_full_table(p)).end, "shown");
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(pc().screen().pixel(x, y), p.pixels[size_t(y) * 65535 + size_t(x)]) << x << ", " << y;
  EXPECT_TRUE(area_is(0, 2, 319, 199, 0));
}

TEST(ShowGifOddSizes, ImagesWithoutPixelsDrawNothing) {
  for (const GifHead& head : {GifHead{.background = 2, .width = 0, .height = 5}, GifHead{.background = 2, .width = 5, .height = 0},
                              GifHead{.background = 2, .top = 300, .width = 5, .height = 5},
                              GifHead{.background = 2, .left = 400, .width = 5, .height = 5}}) {
    TestDesk t;
    EXPECT_EQ(run_showgif(t, gif_head(head) + sub_blocks(codes3({kClear, 1, 2, 3, 1, 2, kEnd}))).end, "shown");
    EXPECT_TRUE(area_is(0, 0, 319, 199, 2));
  }
}

TEST(ShowGifOddSizes, NoGlobalTableKeepsTheDefaultPalette) {
  TestDesk t;
  EXPECT_EQ(run_showgif(t, gif_head({.table_entries = 0, .width = 2}) + kOneTwoEnd).end, "shown");
  EXPECT_PIXELS({"12"}, 0, 0);
  EXPECT_EQ(pc().screen().dac().entry(1), (DacEntry{0, 0, 42}));
  EXPECT_EQ(pc().screen().dac().entry(2), (DacEntry{0, 42, 0}));
}

// A file cut short anywhere: in the header and the table the zeros that follow make the block
// introducer 0; in the image data the next sub-block size reads 0 and the decoder's next byte
// is error 5 (unless the cut leaves a code turned into the end code or into one too high, which
// ends the picture early); only the bytes after the end code (the closing size 0 and the
// trailer) can go without a trace.
TEST(ShowGifTruncated, AtEveryLength) {
  GifPicture p;
  p.colours = test_colours(16);
  p.width = 40, p.height = 30, p.left = 7, p.top = 9, p.background = 3;
  p.pixels = test_pixels(40, 30, 16, 11);
  const std::string gif = encode_without_clear_at_full_table(p);
  const size_t descriptor = 13 + 3 * 16;
  ASSERT_EQ(gif[descriptor], '\x2C');
  for (size_t length = 0; length <= gif.size(); ++length) {
    SCOPED_TRACE("cut to " + std::to_string(length) + " of " + std::to_string(gif.size()) + " bytes");
    TestDesk t;
    const Outcome o = run_showgif(t, gif.substr(0, length));
    if (length <= descriptor) {
      EXPECT_EQ(o.end, "ended 1");
      EXPECT_EQ(o.message, "Unknown extension type.");
    } else if (length <= descriptor + 11) {
      EXPECT_EQ(o.end, "error 5");  // no data at all
    } else if (length < gif.size() - 2) {
      EXPECT_TRUE(o.end == "error 5" || o.end == "shown") << o.end;
    } else {
      EXPECT_EQ(o.end, "shown");
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(pc().screen().pixel(7 + x, 9 + y), p.pixels[size_t(y * 40 + x)]);
    }
    if (o.mode == 13 && length > descriptor + 10) {
      // Nothing outside the image's rectangle changed.
      EXPECT_TRUE(area_is(0, 0, 319, 8, 3));
      EXPECT_TRUE(area_is(0, 39, 319, 199, 3));
      EXPECT_TRUE(area_is(0, 9, 6, 38, 3));
      EXPECT_TRUE(area_is(47, 9, 319, 38, 3));
    }
  }
}

}  // namespace
}  // namespace vesk::test
