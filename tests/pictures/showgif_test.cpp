// showgif against giflib: the same file, encoded by giflib (or by hand where giflib would not
// write such a stream), must leave the frame buffer index for index as giflib decodes it, and
// the palette holding the file's colours divided by 4.
#include "pictures/showgif.h"

#include <gtest/gtest.h>

#include "state/desktop_state.h"
#include "pictures/gif_fixture.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

// Shows the file as the boot picture on a fresh desk; file number 1 must be free again after.
void show(TestDesk& t, const std::string& gif) {
  t.write("gfx\\boot.gif", gif);
  showgif("gfx\\boot.gif");
  EXPECT_EQ(pc().freefile(), 1) << "the picture file is still open";
}

struct Case {
  const char* name;
  int colours, left, top, width, height;
  bool interlaced;
  int background = 0;
  bool extensions = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ShowGifMatchesGiflib : public ::testing::TestWithParam<Case> {};

TEST_P(ShowGifMatchesGiflib, FrameBufferAndPalette) {
  const Case& c = GetParam();
  GifPicture p;
  p.colours = test_colours(c.colours);
  p.background = c.background;
  p.left = c.left, p.top = c.top, p.width = c.width, p.height = c.height;
  p.interlaced = c.interlaced;
  p.extensions = c.extensions;
  p.pixels = test_pixels(c.width, c.height, c.colours, uint32_t(c.width * 7919 + c.height * 31 + c.colours));
  const std::string gif = giflib_encode(p);

  TestDesk t;
  show(t, gif);
  EXPECT_TRUE(screen_is(giflib_screen(gif)));
  for (int i = 0; i < c.colours; ++i) {
    const DacEntry e = pc().screen().dac().entry(i);
    ASSERT_EQ(e, (DacEntry{uint8_t(p.colours[size_t(i)][0] / 4), uint8_t(p.colours[size_t(i)][1] / 4),
                           uint8_t(p.colours[size_t(i)][2] / 4)}))
        << "palette entry " << i;
  }
}

// Tables of 2 to 256 entries give minimum code sizes 2 to 8.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ShowGifMatchesGiflib,
    ::testing::Values(Case{"FullScreen256", 256, 0, 0, 320, 200, false}, Case{"FullScreen256Interlaced", 256, 0, 0, 320, 200, true},
                      Case{"Table2", 2, 10, 20, 64, 40, false}, Case{"Table4", 4, 10, 20, 64, 40, true},
                      Case{"Table8", 8, 0, 0, 101, 37, false}, Case{"Table16", 16, 3, 5, 160, 100, false},
                      Case{"Table16Interlaced", 16, 3, 5, 160, 100, true}, Case{"Table32", 32, 50, 50, 77, 33, true},
                      Case{"Table64", 64, 0, 0, 320, 17, false}, Case{"Table128", 128, 1, 1, 318, 198, true},
                      // Only rows 50-59 and columns 100-119 change; the rest shows the background.
                      Case{"PlacedAt100x50", 16, 100, 50, 20, 10, false, 5},
                      // The first 320 columns show; the rest of each row is decoded and dropped.
                      Case{"Wider400", 256, 0, 0, 400, 60, false}, Case{"Wider400Interlaced", 256, 0, 10, 400, 60, true},
                      Case{"InterlacedAtTop40", 16, 0, 40, 320, 100, true, 3},
                      // Off the right and bottom edges: clipped, nothing wraps onto the next row.
                      Case{"PastBottomRight", 256, 300, 180, 50, 40, false, 7},
                      Case{"PastBottomRightInterlaced", 256, 300, 180, 50, 40, true, 7},
                      // An interlaced image taller than the screen: its later passes still fill
                      // the rows between, as giflib shows it.
                      Case{"InterlacedTallerThanScreen", 256, 0, 0, 320, 300, true},
                      Case{"InterlacedTallBelowTop", 16, 20, 150, 200, 120, true},
                      // Fewer than five rows: the passes that would start below the image have
                      // no rows, and the rows that there are land where they belong.
                      Case{"Interlaced1Row", 4, 0, 0, 50, 1, true}, Case{"Interlaced2Rows", 4, 0, 0, 50, 2, true},
                      Case{"Interlaced3Rows", 4, 0, 0, 50, 3, true}, Case{"Interlaced4Rows", 4, 0, 0, 50, 4, true},
                      Case{"Interlaced5Rows", 4, 0, 0, 50, 5, true},
                      Case{"ExtensionsBeforeTheImage", 256, 0, 0, 320, 200, false, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowGif, SmallTableLeavesTheDefaultPaletteAbove) {
  GifPicture p;
  p.colours = {{200, 100, 3}, {255, 255, 255}};
  p.width = 8, p.height = 2;
  p.pixels = test_pixels(8, 2, 2, 1);
  TestDesk t;
  show(t, giflib_encode(p));
  EXPECT_EQ(pc().screen().dac().entry(0), (DacEntry{50, 25, 0}));
  EXPECT_EQ(pc().screen().dac().entry(1), (DacEntry{63, 63, 63}));
  EXPECT_EQ(pc().screen().dac().entry(2), (DacEntry{0, 42, 0}));    // the default palette's green
  EXPECT_EQ(pc().screen().dac().entry(32), (DacEntry{0, 0, 63}));   // the first hue ring
  EXPECT_EQ(pc().screen().dac().entry(248), (DacEntry{0, 0, 0}));   // where the progress line goes
}

// giflib clears its table just before it fills and always starts with a clear code; streams
// that do otherwise are written by hand here. Noise in 256 colours fills the table early.
struct HandStream {
  const char* name;
  int colours;
  bool interlaced;
  uint32_t seed;
  bool leading_clear;
};

constexpr HandStream kHandStreams[] = {
    {"the full table kept, 12-bit codes going on", 256, false, 77, true},
    {"interlaced, the full table kept", 16, true, 78, true},
    // A stream that starts with a pixel's code, not a clear code, means the same picture.
    {"no clear code before the first pixel's", 256, false, 79, false},
};

TEST(ShowGif, HandWrittenStreamsKeepDecoding) {
  for (const HandStream& c : kHandStreams) {
    SCOPED_TRACE(c.name);
    GifPicture p;
    p.colours = test_colours(c.colours);
    p.width = 320, p.height = 200, p.interlaced = c.interlaced;
    p.pixels = test_pixels(320, 200, c.colours, c.seed);
    TestDesk t;
    const std::string gif = encode_without_clear_at_full_table(p, c.leading_clear);
    show(t, gif);
    EXPECT_TRUE(screen_is(p.pixels));
    if (c.interlaced) {
      EXPECT_TRUE(screen_is(giflib_screen(gif)));
    }
  }
}

// One colour all over: after the first codes, every code is the one about to be defined.
TEST(ShowGif, RunsOfOneColourAreKwKwKCodes) {
  GifPicture p;
  p.colours = test_colours(4);
  p.width = 320, p.height = 200;
  p.pixels.assign(320 * 200, 3);
  TestDesk t;
  show(t, encode_without_clear_at_full_table(p));
  EXPECT_TRUE(area_is(0, 0, 319, 199, 3));
}

TEST(ShowGif, KwKwKCodeIsThePreviousStringAndItsFirstCharacter) {
  // 2-bit pixels: clear 4, end 5, first free 6; codes are 3 bits wide until 8 is the next free.
  //   clear; 1; 2 (defines 6 = "1 2"); 6 = "1 2" (defines 7 = "2 1"); 8, the next free code:
  //   the previous string "1 2" and its first character 1; end.
  const std::string gif = gif_head({.width = 7}) + sub_blocks(pack_codes({{4, 3}, {1, 3}, {2, 3}, {6, 3}, {8, 4}, {5, 4}}));
  TestDesk t;
  show(t, gif);
  EXPECT_PIXELS({"1212121"}, 0, 0);
}

}  // namespace
}  // namespace vesk::test
