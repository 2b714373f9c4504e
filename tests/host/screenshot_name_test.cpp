// The screenshot key's file names: the first free number, nothing written over.
#include "host/screenshot_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_desk.h"

namespace vesk::test {
namespace {

TEST(ScreenshotName, TakesTheFirstFreeNumber) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next name is asked for.
  const auto touch = [&](const char* name) { std::ofstream(dir.path() + "/" + name) << "x"; };
  EXPECT_EQ(next_screenshot_name(dir.path()), dir.path() + "/vesk-001.png");
  touch("vesk-001.png");
  // Leaves a gap at 002, which must be filled before 004 is given out.
  touch("vesk-003.png");
  EXPECT_EQ(next_screenshot_name(dir.path()), dir.path() + "/vesk-002.png");
  touch("vesk-002.png");
  EXPECT_EQ(next_screenshot_name(dir.path()), dir.path() + "/vesk-004.png");
  // The target does not exist, so an existence check that follows links would call 004 free.
  std::filesystem::create_symlink(dir.path() + "/nowhere", dir.path() + "/vesk-004.png");
  EXPECT_EQ(next_screenshot_name(dir.path()), dir.path() + "/vesk-005.png");  // a dangling link is taken
}

TEST(ScreenshotName, NoneWhenAllAreTaken) {
  TempDir dir;
  for (int n = 1; n <= 999; ++n) {
    // A name takes 12 characters and the terminator, 13 of the 16 bytes.
    char name[16];
    std::snprintf(name, sizeof name, "vesk-%03d.png", n);
    // Opening alone creates the file; an empty one takes its number too.
    std::ofstream(dir.path() + "/" + name);
  }
  EXPECT_EQ(next_screenshot_name(dir.path()), "");
}

}  // namespace
}  // namespace vesk::test
