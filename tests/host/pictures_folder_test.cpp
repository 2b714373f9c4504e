// Where the screenshot key saves: the pictures folder from the environment, from user-dirs.dirs,
// ~/Pictures, or the current directory, each only when it is a directory that exists.
#include "host/pictures_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

TEST(PicturesFolder, ReadsTheUserDirsFileAsTheShellWould) {
  const struct {
    const char* text;
    const char* home;
    const char* found;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/a", "/home/a/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/shots\"\r\n", "/home/a", "/srv/shots"},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/h", "/h/b"},  // the last one counts
      {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/a", ""},
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "", ""},  // no home to put in
      {"XDG_PICTURES_DIRS=\"/x\"\n", "/home/a", ""},
      {"", "/home/a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pictures_dir_in_user_dirs(c.text, c.home), c.found) << c.text;
}

TEST(PicturesFolder, TakesTheFirstFolderThatExists) {
  TempDir root;
  const std::string home = root.path() + "/home", config = home + "/.config", env_dir = root.path() + "/env",
                    file_dir = home + "/Bilder";
  std::map<std::string, std::string> vars;
  const EnvironmentLookup lookup = [&](const char* name) -> const char* {
    const auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
  vars["HOME"] = home;
  vars["XDG_PICTURES_DIR"] = env_dir;
  fs::create_directories(config);
  std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // Nothing of it exists yet: the current directory.
  EXPECT_EQ(pictures_folder(lookup), ".");
  fs::create_directories(home + "/Pictures");
  EXPECT_EQ(pictures_folder(lookup), home + "/Pictures");
  fs::create_directories(file_dir);
  EXPECT_EQ(pictures_folder(lookup), file_dir);
  fs::create_directories(env_dir);
  EXPECT_EQ(pictures_folder(lookup), env_dir);
  // XDG_CONFIG_HOME moves the file.
  vars.erase("XDG_PICTURES_DIR");
  vars["XDG_CONFIG_HOME"] = root.path() + "/elsewhere";
  EXPECT_EQ(pictures_folder(lookup), home + "/Pictures");
  // A file where a folder should be is no folder.
  vars["XDG_PICTURES_DIR"] = config + "/user-dirs.dirs";
  EXPECT_EQ(pictures_folder(lookup), home + "/Pictures");
  vars.clear();
  EXPECT_EQ(pictures_folder(lookup), ".");
}

}  // namespace
}  // namespace vesk::test
