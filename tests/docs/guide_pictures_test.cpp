// The pictures of the authors' guide are the ones docs/make_pictures.sh makes from the current
// desk/, tools and drawing: a change that leaves them behind fails here. The fresh pictures stay
// in the build folder (guide-pictures/), and the script run on a build folder puts them into
// docs/pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "host/png_file.h"
#include "support/shell_run.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> png_names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  return names;
}

// Empty when the two pictures show the same indices in the same palette, else what differs.
std::string difference(const IndexedImage& kept, const IndexedImage& made) {
  if (kept.width != made.width || kept.height != made.height)
    return "the size is " + std::to_string(made.width) + "x" + std::to_string(made.height) + ", not " +
           std::to_string(kept.width) + "x" + std::to_string(kept.height);
  if (kept.palette != made.palette) return "the palette differs";
  for (int y = 0; y < kept.height; ++y)
    for (int x = 0; x < kept.width; ++x)
      if (kept.at(x, y) != made.at(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(made.at(x, y)) +
               ", not " + std::to_string(kept.at(x, y));
  return "";
}

TEST(GuidePictures, AreWhatTheScriptMakesFromTheCurrentDesktop) {
  const fs::path source(VESK_SOURCE_DIR), build(VESK_BINARY_DIR);
  const fs::path kept = source / "docs" / "pictures", made = build / "guide-pictures";
  fs::remove_all(made);
  const ShellRun run = run_shell("bash " + (source / "docs" / "make_pictures.sh").string() + " " + build.string() +
                                     " " + made.string());
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string update = "; run docs/make_pictures.sh on a build folder to bring the guide's pictures up to date";
  ASSERT_EQ(png_names(kept), png_names(made)) << "the script makes other pictures than docs/pictures holds" << update;
  for (const std::string& name : png_names(kept)) {
    SCOPED_TRACE(name);
    EXPECT_EQ(difference(read_png((kept / name).string()), read_png((made / name).string())), "") << update;
  }
}

// Every program's help ends by naming the guide, and the guide is where it says.
TEST(GuidePictures, EveryHelpNamesTheGuide) {
  const std::string bin = VESK_BINARY_DIR;
  const std::string programs[] = {bin + "/src/vesk", bin + "/tools/fonttool/fonttool", bin + "/tools/icontool/icontool",
                                  bin + "/tools/picturetool/picturetool", bin + "/tools/deskcheck/deskcheck"};
  for (const std::string& program : programs) {
    const ShellRun run = run_shell(program + " --help");
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_NE(run.out.find("docs/guide.md in the Vesk sources.\n"), std::string::npos) << program << "\n" << run.out;
  }
  EXPECT_TRUE(fs::is_regular_file(fs::path(VESK_SOURCE_DIR) / "docs" / "guide.md"));
}

}  // namespace
}  // namespace vesk::test
