// The tools' libraries, called on bytes as another front end calls them, give what the programs
// write from files.
#include <gtest/gtest.h>

#include <sstream>

#include "fonttool/fnt_file.h"
#include "fonttool/glyph_source.h"
#include "icontool/icon_png.h"
#include "picturetool/boot_picture.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

// Makes each result twice, by running a built tool on files and by calling its library on the same
// bytes in memory, and asks for identical bytes. A font, an icon and a boot picture go through
// this in turn. The programs run first, since the files they leave are what the library's results
// are compared with.
const std::string kTools = std::string(VESK_BINARY_DIR) + "/tools/";

TEST(ToolLibraries, WorkOnBytesAsTheProgramsDoOnFiles) {
  TempDir dir;
  const std::string d = dir.path();

  const std::string source_path = std::string(VESK_SOURCE_DIR) + "/art/fonts/serif.glyphs";
  ASSERT_EQ(run_shell(kTools + "fonttool/fonttool compile " + source_path + " -o " + d + "/serif.fnt").status, 0);
  std::istringstream source(read_file(source_path));
  EXPECT_EQ(fonttool::write_fnt(fonttool::read_glyph_source(source, "serif.glyphs")), read_file(d + "/serif.fnt"));

  const std::string icon_path = std::string(VESK_SOURCE_DIR) + "/desk/icons/info.ico";
  ASSERT_EQ(run_shell(kTools + "icontool/icontool to-png " + icon_path + " -o " + d + "/info.png").status, 0);
  ASSERT_EQ(run_shell(kTools + "icontool/icontool from-png " + d + "/info.png -o " + d + "/back.ico").status, 0);
  const icontool::Palette palette = icontool::default_palette();
  const std::string png = icontool::icon_png("info.png", icontool::read_icon("info.ico", read_file(icon_path)), palette);
  EXPECT_EQ(png, read_file(d + "/info.png"));
  // The way back is compared with the program's back.ico, not with the info.ico it began from.
  EXPECT_EQ(icontool::icon_text(icontool::icon_from_png("info.png", png, palette)), read_file(d + "/back.ico"));

  const std::string picture_path = std::string(VESK_BINARY_DIR) + "/art/boot/boot.png";
  ASSERT_EQ(run_shell(kTools + "picturetool/picturetool make " + picture_path + " -o " + d + "/boot.gif").status, 0);
  // The command line above names neither fit nor dither, so equal bytes also pin the program's
  // defaults to these two values.
  const picturetool::BootPicture made = picturetool::make_boot_picture(
      "boot.png", read_file(picture_path), picturetool::Fit::kKeepShape, picturetool::Dither::kFloydSteinberg);
  EXPECT_TRUE(made.verdict.shown);
  EXPECT_EQ(made.gif, read_file(d + "/boot.gif"));
}

}  // namespace
}  // namespace vesk::test
