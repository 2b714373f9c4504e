// The picture tool, run as the program it is: PNG files of every kind to boot pictures that the
// decoder shows, with the progress line's entries arranged, and the check's verdicts.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "pictures/gif_fixture.h"
#include "pictures/showgif.h"
#include "support/shell_run.h"
#include "support/test_desk.h"
#include "tools/png_fixture.h"

namespace vesk::test {
namespace {

// Runs the built picturetool through a shell on files in each test's own temporary directory and
// judges it from outside, by exit status, printed text and the files it leaves. Inputs are PNGs
// with real pixels, PNGs whose headers merely declare a size, and GIFs put together byte by byte.
// What make writes is read back through giflib, and one test also shows it with the desktop's
// decoder. Status 0 means done, 1 a file that cannot be read, written or shown, and 2 a wrong
// command line.
const std::string kTool = std::string(VESK_BINARY_DIR) + "/tools/picturetool/picturetool";

// The directory is not used here; callers put the paths they need into args. These reach the shell
// unquoted, so a blank in a path would split it in two.
ShellRun picturetool(const TempDir&, const std::string& args) { return run_shell(kTool + " " + args); }

// A PNG of 8-bit channels (3: RGB, 4: RGBA) with the colour of each pixel from f(x, y).
template <typename F>
void write_png_file(const std::string& path, int w, int h, int channels, F f) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * size_t(channels));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::array<uint8_t, 4> c = f(x, y);
      // The callback gives four values even for RGB; copying only the first CHANNELS drops the
      // alpha. At w 320 with 3 channels, pixel (5, 2) starts at byte (2 * 320 + 5) * 3 = 1935.
      std::memcpy(&px[(size_t(y) * size_t(w) + size_t(x)) * size_t(channels)], c.data(), size_t(channels));
    }
  write_png_pixels(path, w, h, channels, px.data());
}

// The boot picture as giflib reads it: its table and its pixels.
struct ReadGif {
  std::vector<Rgb> table;
  // One index into the table per pixel, row after row.
  std::vector<uint8_t> pixels;
  int width = 0, height = 0, image_count = 0;
  // Both start as true, so a file that could not be opened also fails the tests that expect false.
  bool local_table = true, interlaced = true;
  // Steps by the screen's width, so it holds only while the image is as wide as the screen.
  // Nothing checks the range of x, y or the index.
  Rgb at(int x, int y) const { return table[pixels[size_t(y * width + x)]]; }
};

ReadGif read_gif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  // ASSERT macros need a function that returns void, so a failed open is recorded here and the
  // empty result is returned below.
  EXPECT_TRUE(gif);
  ReadGif r;
  if (!gif) return r;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  r.width = gif->SWidth;
  r.height = gif->SHeight;
  r.image_count = gif->ImageCount;
  if (gif->SColorMap)
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      r.table.push_back({c.Red, c.Green, c.Blue});
    }
  const SavedImage& image = gif->SavedImages[0];
  // An image without a table of its own uses the global one.
  r.local_table = image.ImageDesc.ColorMap != nullptr;
  r.interlaced = image.ImageDesc.Interlace;
  // The pixels are copied because DGifCloseFile frees the raster along with the rest of the GIF.
  r.pixels.assign(image.RasterBits, image.RasterBits + size_t(image.ImageDesc.Width) * size_t(image.ImageDesc.Height));
  DGifCloseFile(gif, &error);
  return r;
}

// The weights add up to 1, so black gives 0, white 255 and full green about 150.
double luminance(const Rgb& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

TEST(PictureTool, ManyColoursBecomeOneTableOf256WithTheProgressEntriesArranged) {
  TempDir dir;
  // 640x480 is the screen's shown shape: it covers the whole 320x200 screen.
  write_png_file(dir.path() + "/in.png", 640, 480, 3, [](int x, int y) {
    // Red and green each run from 0 to 255 across the picture and blue wraps along the diagonals,
    // which gives far more than 256 colours and forces a reduction.
    return std::array<uint8_t, 4>{uint8_t(x * 255 / 639), uint8_t(y * 255 / 479), uint8_t((x + y) & 0xFF), 255};
  });
  const ShellRun make = picturetool(dir, "make " + dir.path() + "/in.png -o " + dir.path() + "/boot.gif");
  ASSERT_EQ(make.status, 0) << make.err;
  const std::string gif = read_file(dir.path() + "/boot.gif");
  // A GIF's signature takes 6 bytes and its screen descriptor 7, so bytes 10 and 12 can be read
  // below.
  ASSERT_GE(gif.size(), 13u);
  // Bit 0x80 says that a global table follows, and the low three bits n give its size as 2^(n+1):
  // 7 means 256. The bits between are left open.
  EXPECT_EQ(uint8_t(gif[10]) & 0x87, 0x87) << "a global table of 256 entries";
  EXPECT_EQ(gif[12], 0) << "aspect byte";
  const ReadGif r = read_gif(dir.path() + "/boot.gif");
  EXPECT_EQ(r.width, 320);
  EXPECT_EQ(r.height, 200);
  EXPECT_EQ(r.image_count, 1);
  EXPECT_FALSE(r.local_table);
  EXPECT_FALSE(r.interlaced);
  ASSERT_EQ(r.table.size(), 256u);
  // Entry 0 must be the darkest of the table and entry 248 the lightest; equals are allowed, as
  // each entry is also compared with itself.
  for (const Rgb& c : r.table) {
    EXPECT_LE(luminance(r.table[0]), luminance(c));
    EXPECT_GE(luminance(r.table[248]), luminance(c));
  }
  // The colours stay close to the picture's: the corners average what they cover.
  const Rgb corner = r.at(319, 199);
  EXPECT_NEAR(corner[0], 254, 40);
  EXPECT_NEAR(corner[1], 254, 40);
  const ShellRun check = picturetool(dir, "check " + dir.path() + "/boot.gif");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("the boot screen will show it"), std::string::npos) << check.out;
}

TEST(PictureTool, A320x200PictureOfFewColoursIsTakenPixelForPixel) {
  TempDir dir;
  auto colour = [](int x, int y) {
    // Blocks of 40x25 pixels cycle through five colours. Pixel (90, 60) gives k = (2 + 2) % 5 = 4,
    // which is the colour (240, 40, 52).
    const int k = (x / 40 + y / 25) % 5;
    return std::array<uint8_t, 4>{uint8_t(k * 60), uint8_t(200 - k * 40), uint8_t(k * 13), 255};
  };
  write_png_file(dir.path() + "/in.png", 320, 200, 3, colour);
  ASSERT_EQ(picturetool(dir, "make " + dir.path() + "/in.png -o " + dir.path() + "/boot.gif").status, 0);
  const ReadGif r = read_gif(dir.path() + "/boot.gif");
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const auto want = colour(x, y);
      // ASSERT stops at the first wrong pixel instead of reporting up to 64000 of them.
      ASSERT_EQ(r.at(x, y), (Rgb{want[0], want[1], want[2]})) << x << ", " << y;
    }
  // And the desktop's decoder shows exactly those pixels.
  TestDesk t;
  t.write("gfx\\boot.gif", read_file(dir.path() + "/boot.gif"));
  showgif("gfx\\boot.gif");
  // The pixels are table indices, so this compares indices and not colours.
  EXPECT_TRUE(screen_is(r.pixels));
}

TEST(PictureTool, FittingKeepsTheShapeStretchesOrFills) {
  TempDir dir;
  // A wide white picture, twice as wide as the 4:3 screen: kept, it covers the middle half
  // of the rows; stretched or filled, all of them.
  write_png_file(dir.path() + "/wide.png", 800, 300, 4, [](int, int) { return std::array<uint8_t, 4>{255, 255, 255, 255}; });
  // At 8:3 the picture fills the full width with half of the 200 rows, 50 to 149.
  for (const auto& [fit, first_white_row] : {std::pair{"keep", 50}, std::pair{"stretch", 0}, std::pair{"fill", 0}}) {
    SCOPED_TRACE(fit);
    ASSERT_EQ(picturetool(dir, std::string("make ") + dir.path() + "/wide.png --fit " + fit + " -o " + dir.path() + "/b.gif").status, 0);
    const ReadGif r = read_gif(dir.path() + "/b.gif");
    EXPECT_EQ(r.at(160, first_white_row), (Rgb{255, 255, 255}));
    if (first_white_row > 0) {
      // The black bars are probed two rows away from the edge, at rows 48 and 151, so that
      // blending at the border cannot matter.
      EXPECT_EQ(r.at(160, first_white_row - 2), (Rgb{0, 0, 0}));
      EXPECT_EQ(r.at(160, 199 - first_white_row + 2), (Rgb{0, 0, 0}));
    }
  }
}

TEST(PictureTool, SeeThroughPartsLieOverBlack) {
  TempDir dir;
  write_png_file(dir.path() + "/a.png", 320, 200, 4, [](int x, int) {
    // The see-through half is white too, so it would come out white if its alpha were ignored.
    return std::array<uint8_t, 4>{255, 255, 255, uint8_t(x < 160 ? 0 : 255)};
  });
  ASSERT_EQ(picturetool(dir, "make " + dir.path() + "/a.png -o " + dir.path() + "/b.gif").status, 0);
  const ReadGif r = read_gif(dir.path() + "/b.gif");
  EXPECT_EQ(r.at(10, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(r.at(300, 10), (Rgb{255, 255, 255}));
}

TEST(PictureTool, CheckSaysWhyTheBootScreenWillNotShowAFile) {
  TempDir dir;
  // With a minimum code size of 2, GIF's LZW clears with 4 and ends with 5, so this is a clear,
  // the pixels 1 and 2, and the end.
  const std::string tail = sub_blocks(pack_codes({{4, 3}, {1, 3}, {2, 3}, {5, 3}}));
  // Each case spoils one thing. "cut" stops without an end code, and "broken" uses code 7 where
  // the table has grown no further than 6. The PNG's bytes need their explicit length of 16, as
  // they contain zeros that would end a plain literal.
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"aspect", gif_head({.aspect = 49}) + tail, "Bad screen descriptor."},
      {"local", gif_head({.image_packed = 0x80}) + tail, "Can't handle local colormaps."},
      {"trailer", gif_head({.blocks = "\x3B"}) + tail, "Unknown extension type."},
      {"codesize", gif_head({.min_code_size = 12}) + tail, "Bad code size."},
      {"cut", gif_head({}) + sub_blocks(pack_codes({{4, 3}, {1, 3}})), "run-time error 5"},
      {"broken", gif_head({.width = 4}) + sub_blocks(pack_codes({{4, 3}, {1, 3}, {7, 3}, {5, 3}})), "broken"},
      {"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16),
       "Bad screen descriptor.\" and the desktop does not start\n  note: the file is a PNG picture: picturetool make "
       "turns it into a boot picture\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the tool runs.
    std::ofstream(dir.path() + "/" + c.name + ".gif", std::ios::binary) << c.bytes;
    const ShellRun r = picturetool(dir, "check " + dir.path() + "/" + c.name + ".gif");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("will not show it"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
  // A file that is not there gets no verdict on standard output but an error on the other stream,
  // with the same status 1.
  const ShellRun missing = picturetool(dir, "check " + dir.path() + "/none.gif");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

TEST(PictureTool, UsageAndBadArguments) {
  TempDir dir;
  const ShellRun none = picturetool(dir, "");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("usage: picturetool make"), std::string::npos);
  EXPECT_EQ(picturetool(dir, "--help").status, 0);
  EXPECT_EQ(picturetool(dir, "make a.png").status, 2);
  // The test makes no a.png, so status 2 rather than 1 shows that the arguments are judged before
  // the file is.
  EXPECT_EQ(picturetool(dir, "make a.png -o b.gif --fit sideways").status, 2);
  EXPECT_EQ(picturetool(dir, "paint").status, 2);
  std::ofstream(dir.path() + "/not.png") << "hello";
  const ShellRun bad = picturetool(dir, "make " + dir.path() + "/not.png -o " + dir.path() + "/b.gif");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("not a PNG"), std::string::npos) << bad.err;
  const ShellRun folder = picturetool(dir, "make " + dir.path() + " -o " + dir.path() + "/b.gif");
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find(dir.path() + ": is a directory, not a PNG file"), std::string::npos) << folder.err;
}

// A PNG of W x H RGB pixels as its header declares them, with FILLED rows of real data.
std::string declared_png(uint32_t w, uint32_t h, bool interlaced, int filled) {
  // PNG stores its numbers with the high byte first: 5000 becomes 00 00 13 88.
  const auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  const auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The length counts the data alone, while the checksum covers the type and the data.
    return be32(uint32_t(data.size())) + body + be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
  };
  // Each row is a filter byte 0, for no filter, and w * 3 zero bytes of black. With FILLED 0 the
  // stream is valid but empty, whatever size the header declares.
  std::string raw(size_t(filled) * (1 + size_t(w) * 3), '\0');
  std::string packed(compressBound(uLong(raw.size())), '\0');
  uLongf packed_size = uLongf(packed.size());
  // Takes the buffer's room in packed_size and leaves the true length there, to which the string
  // is then cut.
  compress(reinterpret_cast<Bytef*>(packed.data()), &packed_size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
  packed.resize(packed_size);
  // After the sides, the header holds 8 bits per channel, colour type 2 for RGB, the standard
  // compression and filter methods, and the interlace flag.
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", be32(w) + be32(h) + std::string{8, 2, 0, 0, char(interlaced)}) +
         chunk("IDAT", packed) + chunk("IEND", "");
}

// Under a limit of the address space the tool's memory is what it really takes, not what the
// system lends. The sanitizers reserve more than any such limit for themselves.
std::string with_memory_limit() {
#if defined(__SANITIZE_ADDRESS__)
  return "";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return "";
#else
  return "ulimit -v 1000000; ";
#endif
#else
  // The shell counts this limit in units of 1024 bytes, so it is about 1 GB. The tool inherits it
  // because it is started from the same shell.
  return "ulimit -v 1000000; ";
#endif
}

TEST(PictureTool, SizesThatFilesDeclareCostNoMemoryUntilTheirDataComes) {
  TempDir dir;
  const std::string d = dir.path();
  // 65 bytes that declare a million by a million pixels, and a GIF image of 65535x65535.
  write_file(d + "/huge.png", declared_png(1000000, 1000000, false, 0));
  const ShellRun make = run_shell(with_memory_limit() + kTool + " make " + d + "/huge.png -o " + d + "/b.gif");
  EXPECT_EQ(make.status, 1) << make.err;
  EXPECT_NE(make.err.find("huge.png: "), std::string::npos) << make.err;
  EXPECT_FALSE(std::ifstream(d + "/b.gif")) << "nothing written";
  write_file(d + "/huge.gif", gif_head({.width = 65535, .height = 65535}) + sub_blocks(pack_codes({{4, 3}, {1, 3}, {2, 3}, {5, 3}})));
  const ShellRun check = run_shell(with_memory_limit() + kTool + " check " + d + "/huge.gif");
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_NE(check.out.find("will not show it"), std::string::npos) << check.out << check.err;
  // Limits that their messages name: a side, and an interlaced PNG, which is read whole.
  write_file(d + "/wider.png", declared_png(1000001, 1, false, 0));
  const ShellRun wider = picturetool(dir, "make " + d + "/wider.png -o " + d + "/b.gif");
  EXPECT_EQ(wider.status, 1);
  EXPECT_NE(wider.err.find("wider.png: a PNG of 1000001x1 pixels is larger than picturetool reads: at most 1000000 pixels a side"),
            std::string::npos)
      << wider.err;
  // Interlacing spreads the picture over several passes, so its rows cannot be fitted as they
  // arrive. These 25 million pixels exceed the 4096x4096, about 16.8 million, that the message
  // names.
  write_file(d + "/laced.png", declared_png(5000, 5000, true, 0));
  const ShellRun laced = picturetool(dir, "make " + d + "/laced.png -o " + d + "/b.gif");
  EXPECT_EQ(laced.status, 1);
  EXPECT_NE(laced.err.find("laced.png: an interlaced PNG of 5000x5000 pixels is too large"), std::string::npos) << laced.err;
  EXPECT_NE(laced.err.find("4096x4096"), std::string::npos) << laced.err;
}

TEST(PictureTool, AWidePictureWithRealRowsIsFittedRowByRow) {
  TempDir dir;
  write_file(dir.path() + "/wide.png", declared_png(200000, 3, false, 3));
  const ShellRun r = run_shell(with_memory_limit() + kTool + " make " + dir.path() + "/wide.png -o " + dir.path() + "/b.gif");
  ASSERT_EQ(r.status, 0) << r.err;
  // The source is black all over, so the 256 here does not count the colours found in it.
  EXPECT_EQ(r.out, "picturetool: wrote " + dir.path() + "/b.gif (320x200, 256 colours, from " + dir.path() +
                       "/wide.png of 200000x3)\n");
  EXPECT_EQ(read_gif(dir.path() + "/b.gif").width, 320);
}

TEST(PictureTool, MakeNeverReplacesWhatIsNotARegularFile) {
  TempDir dir;
  const std::string d = dir.path();
  write_png_file(d + "/in.png", 320, 200, 3, [](int, int) { return std::array<uint8_t, 4>{9, 9, 9, 255}; });
  write_file(d + "/old.gif", "old");
  std::filesystem::create_directory(d + "/folder");
  // The target is relative to the link's own directory, so the link leads to old.gif; its
  // unchanged content at the end shows that nothing was written through the link.
  std::filesystem::create_symlink("old.gif", d + "/link");
  ::mkfifo((d + "/fifo").c_str(), 0644);
  // Opening a FIFO for writing normally waits for a reader, so a tool that did so would hang here.
  // The last name lies in a directory that does not exist.
  std::vector<std::string> names = {"folder", "link", "fifo", "nowhere/b.gif"};
  // A private node of the null device.
  if (::mknod((d + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) names.push_back("null");
  for (const std::string& name : names) {
    const ShellRun r = picturetool(dir, "make " + d + "/in.png -o " + d + "/" + name);
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find(d + "/" + name + ": cannot be written ("), std::string::npos) << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_directory(d + "/folder"));
  EXPECT_TRUE(std::filesystem::is_symlink(d + "/link"));
  EXPECT_TRUE(std::filesystem::is_fifo(d + "/fifo"));
  if (names.back() == "null") {
    EXPECT_TRUE(std::filesystem::is_character_file(d + "/null"));
  }
  EXPECT_EQ(read_file(d + "/old.gif"), "old");
  // The same command on a regular file succeeds, so the refusals above come from what the targets
  // are.
  ASSERT_EQ(picturetool(dir, "make " + d + "/in.png -o " + d + "/old.gif").status, 0);
  EXPECT_EQ(read_gif(d + "/old.gif").width, 320) << "a regular file is replaced";
}

}  // namespace
}  // namespace vesk::test
