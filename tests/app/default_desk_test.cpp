// Where vesk without -C finds its desktop: the layouts of an install, a moved install and a build
// folder, and the places that must not be taken for one.
#include "app/default_desk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

TEST(DefaultDesk, FoundFromWhereTheProgramLies) {
  TempDir root;
  const fs::path r = root.path();
  struct Case {
    const char* made;     // folders made below the root, separated by spaces
    const char* program;  // the program's path below the root
    const char* found;    // the desktop expected, below the root; "" for "."
  };
  const Case cases[] = {
      {"usr/bin usr/share/vesk/desk/ini", "usr/bin/vesk", "usr/share/vesk/desk"},
      {"opt/v/bin opt/v/share/vesk/desk/INI", "opt/v/bin/vesk", "opt/v/share/vesk/desk"},
      // A build folder: told by its cache file.
      {"build/src build/desk/ini build/CMakeCache.txt", "build/src/vesk", "build/desk"},
      // Without the cache file a desk folder above the program's folder is anybody's.
      {"plain/src plain/desk/ini", "plain/src/vesk", ""},
      // A share/vesk/desk without its ini folder is no desktop.
      {"bare/bin bare/share/vesk/desk/fonts", "bare/bin/vesk", ""},
  };
  for (const Case& c : cases) {
    std::istringstream made(c.made);
    for (std::string path; made >> path;) {
      if (path.ends_with(".txt")) std::ofstream(r / path) << "";
      else fs::create_directories(r / path);
    }
    const std::string expected = *c.found ? (r / c.found).string() : ".";
    EXPECT_EQ(default_desk_dir((r / c.program).string()), expected) << c.program;
  }
  EXPECT_EQ(default_desk_dir(""), ".");
}

TEST(DefaultDesk, TheCurrentDirectoryComesFirstWhenItIsADesktop) {
  TempDir root;
  fs::create_directories(root.path() + "/desk/ini");
  fs::create_directories(root.path() + "/usr/bin");
  fs::create_directories(root.path() + "/usr/share/vesk/desk/ini");
  const fs::path before = fs::current_path();
  fs::current_path(root.path() + "/desk");
  const std::string found = default_desk_dir(root.path() + "/usr/bin/vesk");
  fs::current_path(before);
  EXPECT_EQ(found, ".");
}

// Without /proc the program is found as the shell found it, its links resolved.
TEST(DefaultDesk, TheProgramFromItsArgumentZero) {
  TempDir root;
  const std::string bin = root.path() + "/bin", links = root.path() + "/links";
  fs::create_directories(bin);
  fs::create_directories(links);
  std::ofstream(bin + "/vesk") << "";
  fs::create_symlink(bin + "/vesk", links + "/vesk");
  const std::string program = fs::canonical(bin + "/vesk").string();
  const std::string path = "/nowhere/at/all:" + links;
  EXPECT_EQ(program_from_argv0(links + "/vesk", nullptr), program);
  EXPECT_EQ(program_from_argv0("vesk", path.c_str()), program);
  EXPECT_EQ(program_from_argv0("vesk", "/nowhere/at/all"), "");
  EXPECT_EQ(program_from_argv0("vesk", nullptr), "");
  EXPECT_EQ(program_from_argv0(root.path() + "/missing/vesk", nullptr), "");
  EXPECT_EQ(program_from_argv0("", path.c_str()), "");
}

TEST(DefaultDesk, TheRunningProgramIsNamed) {
  const std::string self = running_program_path("", nullptr);
  ASSERT_FALSE(self.empty());
  EXPECT_TRUE(fs::is_regular_file(self)) << self;
}

}  // namespace
}  // namespace vesk::test
