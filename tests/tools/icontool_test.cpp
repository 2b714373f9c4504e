// The icon tool, run as the program it is: PNG pictures to icon bitmaps and back, checked
// against the desktop's own painting of the icon, and the refusals with the file and line.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>

#include "state/desktop_state.h"
#include "draw/drawicon.h"
#include "host/picture_image.h"
#include "machine/picture_render.h"
#include "support/shell_run.h"
#include "support/test_desk.h"
#include "tools/png_fixture.h"

namespace vesk::test {
namespace {

const std::string kTool = std::string(VESK_BINARY_DIR) + "/tools/icontool/icontool";
const std::string kDefaultPalette = std::string(VESK_DESK_DIR) + "/defpal.vpl";

ShellRun icontool(const std::string& args) { return run_shell(kTool + " " + args); }

using Rgba = std::array<uint8_t, 4>;

void write_rgba_png(const std::string& path, int w, int h, const std::vector<Rgba>& px) {
  write_png_pixels(path, w, h, 4, px.front().data());
}

std::vector<Rgba> read_rgba_png(const std::string& path, int& w, int& h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
  image.format = PNG_FORMAT_RGBA;
  w = int(image.width);
  h = int(image.height);
  std::vector<Rgba> px(size_t(w) * size_t(h));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
  return px;
}

// The default desktop's 16 colours as the screen shows them, from its palette file.
std::array<Rgba, 16> default_colours() {
  std::string text = read_file(kDefaultPalette);
  for (char& c : text)
    if (c == ',' || c == '\r' || c == '\n') c = ' ';
  std::istringstream in(text);
  std::array<Rgba, 16> colours{};
  for (Rgba& c : colours) {
    int r = 0, g = 0, b = 0;
    in >> r >> g >> b;
    c = {dac_to_8bit(uint8_t(r)), dac_to_8bit(uint8_t(g)), dac_to_8bit(uint8_t(b)), 255};
  }
  return colours;
}

TEST(IconTool, PngToIconToPngKeepsTheColoursAndTheSeeThroughPixels) {
  TempDir dir;
  const auto pal = default_colours();
  // Exact desktop colours, one a little off (still nearest to colour 4), a fully and a half
  // transparent pixel: alpha below 128 lets the desktop through, 128 and more is painted.
  const Rgba off4{uint8_t(pal[4][0] + 6), uint8_t(pal[4][1] - 5), pal[4][2], 255};
  write_rgba_png(dir.path() + "/in.png", 3, 2,
                 {pal[0], pal[15], Rgba{1, 2, 3, 0}, off4, Rgba{pal[9][0], pal[9][1], pal[9][2], 127},
                  Rgba{pal[12][0], pal[12][1], pal[12][2], 128}});
  const ShellRun to_icon = icontool("from-png " + dir.path() + "/in.png -o " + dir.path() + "/out.ico");
  ASSERT_EQ(to_icon.status, 0) << to_icon.err;
  EXPECT_EQ(read_file(dir.path() + "/out.ico"), "3,2\r\n0,15,16\r\n4,16,12\r\n");
  // The palette file of the default desktop gives the same icon as the built-in default.
  ASSERT_EQ(icontool("from-png " + dir.path() + "/in.png -o " + dir.path() + "/pal.ico --palette " + kDefaultPalette).status, 0);
  EXPECT_EQ(read_file(dir.path() + "/pal.ico"), read_file(dir.path() + "/out.ico"));

  const ShellRun to_png = icontool("to-png " + dir.path() + "/out.ico -o " + dir.path() + "/back.png");
  ASSERT_EQ(to_png.status, 0) << to_png.err;
  int w = 0, h = 0;
  const std::vector<Rgba> back = read_rgba_png(dir.path() + "/back.png", w, h);
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 2);
  const std::vector<Rgba> want = {pal[0], pal[15], Rgba{0, 0, 0, 0}, pal[4], Rgba{0, 0, 0, 0}, pal[12]};
  EXPECT_EQ(back, want);
}

TEST(IconTool, APalettedPngWithATransparentEntryBecomesTheSameIcon) {
  TempDir dir;
  const auto pal = default_colours();
  // Entry 1 of the PNG's own colour table is see-through, through its transparency chunk.
  const std::vector<Rgba> table = {pal[10], Rgba{255, 255, 255, 0}, pal[3]};
  const std::vector<uint8_t> indices = {0, 1, 2, 2};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  image.colormap_entries = png_uint_32(table.size());
  ASSERT_TRUE(png_image_write_to_file(&image, (dir.path() + "/in.png").c_str(), 0, indices.data(), 0, table.data()));
  const ShellRun run = icontool("from-png " + dir.path() + "/in.png -o " + dir.path() + "/out.ico");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file(dir.path() + "/out.ico"), "2,2\r\n10,16\r\n3,3\r\n");
}

TEST(IconTool, ToPngPaintsWhatTheDesktopPaints) {
  // Spread over lines and separators as the item rules allow; -1 paints 15, 16 and 255 are
  // see-through, and items behind the last colour number are not read.
  const std::string icon = "4 2\r\n-1,16,255,7\r\n3, 0\r\n15\r\n2,junk\r\n";
  TestDesk t;
  t.write("i.ico", icon);
  pc().setscreen(12);
  pc().fillrect(0, 0, 20, 20, 9);  // a colour the icon does not use: where it stays, the icon is see-through
  drawicon("i.ico", 0, 0);
  TempDir dir;
  write_file(dir.path() + "/i.ico", icon);
  const ShellRun run = icontool("to-png " + dir.path() + "/i.ico -o " + dir.path() + "/i.png");
  ASSERT_EQ(run.status, 0) << run.err;
  int w = 0, h = 0;
  const std::vector<Rgba> png = read_rgba_png(dir.path() + "/i.png", w, h);
  ASSERT_EQ(w, 4);
  ASSERT_EQ(h, 2);
  const auto pal = default_colours();
  const Picture shown = pc().picture();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t index = copy_of(shown).at(x + 1, y + 1);
      const Rgba want = index == 9 ? Rgba{0, 0, 0, 0} : pal[index];
      EXPECT_EQ(png[size_t(y * 4 + x)], want) << x << ", " << y;
    }
}

TEST(IconTool, RefusesBadInputNamingTheFileAndLine) {
  TempDir dir;
  write_rgba_png(dir.path() + "/wide.png", 641, 1, std::vector<Rgba>(641, Rgba{0, 0, 0, 255}));
  write_file(dir.path() + "/short.ico", "2,2\r\n1,2\r\n3\r\n");
  write_file(dir.path() + "/empty.ico", "0,5\r\n");
  write_file(dir.path() + "/huge.ico", "1000,1\r\n");
  write_file(dir.path() + "/overflow.ico", "2,1\r\n5\r\n40000\r\n");
  write_file(dir.path() + "/short.vpl", "0,0,0\r\n63,63\r\n");
  write_file(dir.path() + "/ok.ico", "1,1\r\n0\r\n");
  write_file(dir.path() + "/text.png", "not a picture");
  struct Case {
    std::string args, message;
  } cases[] = {
      {"from-png wide.png -o x.ico", "wide.png: the picture is 641x1, larger than the desktop's 640x480"},
      {"from-png text.png -o x.ico", "text.png: not a PNG file"},
      {"from-png missing.png -o x.ico", "missing.png"},
      {"to-png short.ico -o x.png", "short.ico: line 3: the file ends before colour number 4 of 4"},
      {"to-png empty.ico -o x.png", "empty.ico: line 1: the icon is 0x5, so the desktop draws nothing"},
      {"to-png huge.ico -o x.png", "huge.ico: line 1: the icon is 1000x1, larger than the desktop's"},
      {"to-png overflow.ico -o x.png", "overflow.ico: line 3: colour number 2 of 2 (row 1, column 2) does not fit"},
      {"to-png ok.ico -o x.png --palette short.vpl", "short.vpl: line 2: the file ends before blue of colour 1"},
  };
  for (const Case& c : cases) {
    const ShellRun run = run_shell("cd " + dir.path() + " && " + kTool + " " + c.args);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/x.png") || std::filesystem::exists(dir.path() + "/x.ico")) << c.args;
  }
}

TEST(IconTool, SaysWhatItWroteAndKeepsWhatIsAtAPathItMayNotReplace) {
  TempDir dir;
  write_file(dir.path() + "/ok.ico", "2,1\r\n4,16\r\n");
  const ShellRun run = icontool("to-png " + dir.path() + "/ok.ico -o " + dir.path() + "/ok.png");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "icontool: wrote " + dir.path() + "/ok.png, a PNG of 2x1\n");
  const ShellRun back = icontool("from-png " + dir.path() + "/ok.png -o " + dir.path() + "/back.ico");
  EXPECT_EQ(back.out, "icontool: wrote " + dir.path() + "/back.ico, an icon of 2x1\n");

  // A FIFO, a link and a folder at the output path stay what they are; a failed read leaves
  // an existing output file as it was.
  namespace fs = std::filesystem;
  const std::string fifo = dir.path() + "/out.fifo", link = dir.path() + "/link.png", folder = dir.path() + "/folder";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(dir.path() + "/ok.png", link);
  fs::create_directory(folder);
  write_file(dir.path() + "/short.ico", "2,2\r\n1\r\n");
  for (const std::string& out : {fifo, link, folder}) {
    const ShellRun refused = icontool("to-png " + dir.path() + "/ok.ico -o " + out);
    EXPECT_EQ(refused.status, 1) << out;
    EXPECT_NE(refused.err.find(out + ": cannot be written"), std::string::npos) << refused.err;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_directory(folder));
  const std::string before = read_file(dir.path() + "/ok.png");
  EXPECT_EQ(icontool("to-png " + dir.path() + "/short.ico -o " + dir.path() + "/ok.png").status, 1);
  EXPECT_EQ(read_file(dir.path() + "/ok.png"), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 7) << "no temporary file left";
}

TEST(IconTool, RefusesAnInputLargerThanAnyIconAndSaysTheLimit) {
  TempDir dir;
  // A FIFO that never ends stands for a device like /dev/zero: the read stops at the limit.
  const std::string fifo = dir.path() + "/endless";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const ShellRun run = run_shell("(yes 1, 2>" + fifo + ".err > " + fifo + " &) ; " + kTool + " to-png " + fifo + " -o " +
                                     dir.path() + "/x.png");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(fifo + ": holds more than 8 MB, more than an icon of 640x480"), std::string::npos) << run.err;
}

// The default palette file with its colours in the opposite order.
std::string reversed_palette() {
  std::string text = read_file(kDefaultPalette);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at + 2));
    at = end + 2;
  }
  std::string reversed;
  for (size_t k = 0; k < 16; ++k) reversed += lines[15 - k];
  return reversed;
}

TEST(IconTool, RemapKeepsTheLookAfterAPaletteChange) {
  TempDir dir;
  const std::string d = dir.path();
  write_file(d + "/new.vpl", reversed_palette());
  // Every desktop colour, a see-through pixel and -1 (painted as 15); the second icon spreads
  // its numbers over lines as an author may.
  write_file(d + "/all.ico", "18,1\r\n0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,-1\r\n");
  write_file(d + "/two.ico", "2,1\r\n3 , 16\r\n");
  ASSERT_EQ(icontool("to-png " + d + "/all.ico -o " + d + "/before.png").status, 0);
  const ShellRun r = icontool("remap " + d + "/all.ico " + d + "/two.ico --from " + kDefaultPalette + " --to " + d +
                                "/new.vpl");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "icontool: wrote " + d + "/all.ico, 17 of 18 pixels with another colour number\n" +
                       "icontool: wrote " + d + "/two.ico, 1 of 2 pixels with another colour number\n");
  EXPECT_EQ(read_file(d + "/all.ico"), "18,1\r\n15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,0,16,0\r\n");
  EXPECT_EQ(read_file(d + "/two.ico"), "2,1\r\n12,16\r\n");
  // The remapped icon in the new palette paints what the old one painted in the old.
  ASSERT_EQ(icontool("to-png " + d + "/all.ico -o " + d + "/after.png --palette " + d + "/new.vpl").status, 0);
  int w = 0, h = 0;
  EXPECT_EQ(read_rgba_png(d + "/after.png", w, h), read_rgba_png(d + "/before.png", w, h));

  // The same palette changes nothing and writes nothing; an icon that cannot be read leaves
  // every icon as it was.
  write_file(d + "/spaced.ico", "1,1\r\n 4\r\n");
  const ShellRun same = icontool("remap " + d + "/spaced.ico --from " + kDefaultPalette + " --to " + kDefaultPalette);
  EXPECT_EQ(same.out, "icontool: " + d + "/spaced.ico: every colour number stays; not written\n");
  EXPECT_EQ(read_file(d + "/spaced.ico"), "1,1\r\n 4\r\n");
  write_file(d + "/short.ico", "2,2\r\n1\r\n");
  const ShellRun refused = icontool("remap " + d + "/spaced.ico " + d + "/short.ico --from " + d + "/new.vpl --to " +
                                      kDefaultPalette);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("short.ico: line 2: the file ends before colour number 2 of 4"), std::string::npos)
      << refused.err;
  EXPECT_EQ(read_file(d + "/spaced.ico"), "1,1\r\n 4\r\n");
  // The palettes are inputs, never outputs.
  EXPECT_EQ(icontool("remap " + d + "/new.vpl --from " + d + "/new.vpl --to " + kDefaultPalette).status, 1);
  for (const char* args : {"remap", "remap a.ico", "remap a.ico --from a.vpl", "remap --from a.vpl --to b.vpl",
                           "remap a.ico --from a.vpl --to b.vpl --fast"})
    EXPECT_EQ(icontool(args).status, 2) << args;
}

TEST(IconTool, BareLfLineEndsAreNamedWhenAReadFails) {
  TempDir dir;
  const std::string d = dir.path();
  write_file(d + "/lf.vpl", "0,0,0\n8,14,36\n");
  write_file(d + "/lf.ico", "3,2\n1,2,3\n4,5,6\n");
  write_file(d + "/crlf.ico", "2,2\r\n1\r\n");
  write_file(d + "/ok.ico", "1,1\r\n4\r\n");
  const struct {
    std::string args, message;
    bool hint;
  } cases[] = {
      {"to-png ok.ico -o x.png --palette lf.vpl", "lf.vpl: line 2: the file ends before blue of colour 1", true},
      {"to-png lf.ico -o x.png", "lf.ico: line 3: the file ends before colour number 5", true},
      {"to-png crlf.ico -o x.png", "crlf.ico: line 2: the file ends before colour number 2", false},
  };
  for (const auto& c : cases) {
    const ShellRun r = run_shell("cd " + d + " && " + kTool + " " + c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("the file has bare LF line ends, which the desktop does not take as line ends") !=
                  std::string::npos,
              c.hint)
        << r.err;
  }
}

TEST(IconTool, AFailedWriteIsNamedAsOne) {
  // A file size limit stands for a full disk: the scratch copy that an icon is read from, and
  // the output, cannot be written whole. Ignoring SIGXFSZ turns the limit into a failed write.
  TempDir dir;
  const std::string d = dir.path();
  std::string big = "40,40\r\n";
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) big += (x ? "," : "") + std::to_string((x + y) % 16);
    big += "\r\n";
  }
  write_file(d + "/big.ico", big);
  write_rgba_png(d + "/flat.png", 200, 200, std::vector<Rgba>(200 * 200, Rgba{0, 0, 0, 255}));
  const struct {
    std::string args, message;
  } cases[] = {
      {"to-png big.ico -o x.png", "big.ico: cannot write the scratch copy "},
      {"from-png flat.png -o x.ico", "x.ico: cannot be written (File too large)"},
  };
  for (const auto& c : cases) {
    const ShellRun r = run_shell("cd " + d + " && trap '' XFSZ && ulimit -f 2 && " + kTool + " " + c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ends before"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(d + "/x.png") || std::filesystem::exists(d + "/x.ico")) << c.args;
  }
}

TEST(IconTool, WrongCommandLinesExitWithStatus2AndTheUsage) {
  for (const char* args : {"", "paint a.png -o b.ico", "from-png a.png", "from-png -o b.ico", "to-png a.ico -o",
                           "to-png a.ico b.ico -o c.png", "from-png a.png -o b.ico --fast"}) {
    const ShellRun run = icontool(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("usage: icontool"), std::string::npos) << args;
  }
  EXPECT_EQ(icontool("--help").status, 0);
}

}  // namespace
}  // namespace vesk::test
