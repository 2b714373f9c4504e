// The fonts of the default desktop: whole and sound, mssans within the title bar, and a preview
// picture of all of them (font-preview.png in the build directory) to look at by eye.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "draw/drawframe.h"
#include "draw/drawtext.h"
#include "draw/font_format.h"
#include "host/picture_image.h"
#include "host/png_file.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

const char* const kFonts[] = {"mssans", "serif", "fixed"};

std::string font_bytes(const std::string& name) {
  std::ifstream in(std::string(VESK_DESK_DIR) + "/fonts/" + name + ".fnt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DefaultFonts, EveryGlyphIsSoundAndTheLinesAreEven) {
  for (const char* name : kFonts) {
    const std::string b = font_bytes(name);
    ASSERT_GE(b.size(), 2u + 8 * 128) << name << ": build the fonts first (the vesk_fonts target)";
    EXPECT_EQ(b.substr(0, 2), std::string("\x00\x01", 2)) << name;
    const int16_t line = decode_record(b.substr(size_t(record_position(kGlyphLineHeight) - 1), 8)).height;
    for (int code = 32; code <= 127; ++code) {
      const GlyphRecord r = decode_record(b.substr(size_t(record_position(glyph_for(uint8_t(code))) - 1), 8));
      EXPECT_GE(r.datapos, 1) << name << " " << code;
      EXPECT_EQ(r.height, line) << name << " " << code << ": every glyph as tall as the line";
      EXPECT_GT(r.advance, 0) << name << " " << code;
      EXPECT_LE(int64_t(r.datapos) - 1 + 2 * r.height, int64_t(b.size())) << name << " " << code;
      int ink = 0;
      for (int d = 0; d < r.height; ++d) ink |= uint8_t(b[size_t(r.datapos - 1 + 2 * d)]) | uint8_t(b[size_t(r.datapos + 2 * d)]);
      EXPECT_EQ(ink != 0, code != 32) << name << " " << code << ": ink in every glyph but the space";
    }
  }
}

TEST(DefaultFonts, MssansFitsTheTitleBar) {
  // The title starts 2 rows into the frame; the bar's fill ends 16 rows in.
  const std::string b = font_bytes("mssans");
  ASSERT_GE(b.size(), 2u + 8 * 128);
  const GlyphRecord a = decode_record(b.substr(size_t(record_position(kGlyphLineHeight) - 1), 8));
  EXPECT_LE(a.height, 15);
  EXPECT_GE(a.height, 12);
  TestDesk t;
  t.copy_default_desk();
  desk().activetitlecolour = 1;
  desk().appcolour = 7;
  pc().setscreen(12);
  drawframe(100, 100, 500, 200, "ABCDEFGHIJKLMNOPQRSTUVWXYZ Wgjpqy|_", 1);
  // No title ink on the bar's bevel rows or below them.
  EXPECT_TRUE(area_is(102, 101, 480, 101, 7));
  EXPECT_TRUE(area_is(102, 117, 480, 117, 3));
}

TEST(DefaultFonts, APreviewToLookAt) {
  TestDesk t;
  t.copy_default_desk();
  desk().activetitlecolour = 9;
  desk().inactivetitlecolour = 8;
  desk().appcolour = 7;
  pc().setscreen(12);
  pc().fillrect(0, 0, 639, 479, 3);
  drawtext("Vesk 0.6 - 01-01-2000", 0, 0, 0, "mssans");
  drawframe(10, 20, 629, 300, "Window title: The quick brown fox jumps over the lazy dog", 1);
  int y = 44;
  for (const char* name : kFonts) {
    drawtext(std::string(name) + ": ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", 14, y, 0, name);
    y += 20;
    drawtext("0123456789 !\"#$$%&'()*+,-./:;<=>?@[\\]^_`{|}~ \x01\xFF", 14, y, 0, name);
    y += 20;
    drawtext("Plain $bbold$b $iitalic$i $uunderlined$u $c4red$c1 blue$c0 $b$ibold italic", 14, y, 0, name);
    y += 30;
  }
  drawframe(170, 320, 480, 470, "Starting up..", 0);
  drawtext("Initialising Mouse..", 172, 340, 0, "mssans");
  t.host().save_shot(std::string(VESK_BINARY_DIR) + "/font-preview.png");
  // The text part again, three times as large, to judge single pixels.
  const IndexedImage whole = copy_of(pc().picture());
  IndexedImage zoom;
  zoom.width = 3 * 420;
  zoom.height = 3 * 250;
  zoom.palette = whole.palette;
  for (int y = 0; y < zoom.height; ++y)
    for (int x = 0; x < zoom.width; ++x) zoom.indices.push_back(whole.at(x / 3, y / 3));
  write_png(std::string(VESK_BINARY_DIR) + "/font-preview-zoom.png", zoom);
}

}  // namespace
}  // namespace vesk::test
