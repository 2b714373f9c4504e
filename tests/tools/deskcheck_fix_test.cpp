// deskcheck --fix rewrites only the text files that the desktop reads, never a picture or a
// font that a list names, checks everything before it writes, and says what it left and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

const std::string kTool = std::string(VESK_BINARY_DIR) + "/tools/deskcheck/deskcheck";

std::string without_cr(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

// Every file below DIR with its bytes (links as their targets' names).
std::map<std::string, std::string> contents(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).generic_string();
    if (fs::is_symlink(e.path())) files[name] = "-> " + fs::read_symlink(e.path()).string();
    else if (fs::is_regular_file(e.path())) files[name] = read_file(e.path().string());
  }
  return files;
}

// A new desktop with its boot picture and a font named where the desktop reads text (a window
// of the start-up list, an icon of the app bar), and two text files with LF line ends.
struct LfDesk {
  TempDir dir;
  std::string desk = dir.path() + "/desk";
  std::map<std::string, std::string> crlf;  // what the text files held before, with CR LF
  LfDesk() {
    EXPECT_EQ(run_shell(kTool + " --new " + desk).status, 0);
    write_file(desk + "/ini/autoexec.ini", "2\r\nwin\\main.win\r\ngfx\\boot.gif\r\n");
    write_file(desk + "/ini/appbar.ini", "3\r\nicons\\exit.ico,exitgui\r\nicons\\hide.ico,hidepanel\r\nfonts\\mssans.fnt,exitgui\r\n");
    for (const char* name : {"win/main.win", "ini/system.ini"}) {
      crlf[name] = read_file(desk + "/" + name);
      write_file(desk + "/" + name, without_cr(crlf[name]));
    }
  }
};

TEST(DeskCheckFix, RewritesTheTextFilesAndNeverAPictureOrAFontThatAListNames) {
  LfDesk d;
  const std::string gif = read_file(d.desk + "/gfx/boot.gif"), font = read_file(d.desk + "/fonts/mssans.fnt");
  ASSERT_NE(gif.find('\n'), std::string::npos) << "the picture has LF bytes a careless fix would change";
  ASSERT_NE(font.find('\n'), std::string::npos);
  const ShellRun r = run_shell(kTool + " --fix " + d.desk);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "deskcheck: wrote CR LF line ends into 2 files of " + d.desk +
                       " (ini/system.ini, win/main.win), each old one kept beside it as .bak\n"
                       "deskcheck: left fonts/mssans.fnt as it was: a font, which the desktop reads as a font, never "
                       "as text\n"
                       "deskcheck: left gfx/boot.gif as it was: a picture, which the desktop reads as a picture, never "
                       "as text\n");
  EXPECT_EQ(read_file(d.desk + "/gfx/boot.gif"), gif);
  EXPECT_EQ(read_file(d.desk + "/fonts/mssans.fnt"), font);
  for (const auto& [name, bytes] : d.crlf) {
    EXPECT_EQ(read_file(d.desk + "/" + name), bytes) << name;
    EXPECT_EQ(read_file(d.desk + "/" + name + ".bak"), without_cr(bytes)) << name;
  }
  EXPECT_FALSE(fs::exists(d.desk + "/gfx/boot.gif.bak"));
  EXPECT_FALSE(fs::exists(d.desk + "/fonts/mssans.fnt.bak"));
}

// A file that nothing names is no file of the desktop's: left, and named; and the message for
// a folder with nothing to mend does not claim that every line ends with CR LF.
TEST(DeskCheckFix, AFileTheDesktopNeverReadsIsLeftAndNamed) {
  TempDir dir;
  const std::string desk = dir.path() + "/desk";
  ASSERT_EQ(run_shell(kTool + " --new " + desk).status, 0);
  write_file(desk + "/win/unused.win", "10,10,100,100,\"Unused\"\nText,\"a\",1,1,0,\"mssans\"\n");
  const ShellRun r = run_shell(kTool + " --fix " + desk);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "deskcheck: " + desk +
                       ": no text file that the desktop reads has bare LF line ends; nothing written\n"
                       "deskcheck: left win/unused.win as it was: not read by the desktop: no list, window file or "
                       "script names it\n");
  EXPECT_EQ(read_file(desk + "/win/unused.win"), "10,10,100,100,\"Unused\"\nText,\"a\",1,1,0,\"mssans\"\n");
  EXPECT_FALSE(fs::exists(desk + "/win/unused.win.bak"));
}

// The files that differ between two snapshots, by name, so that a failure shows no binaries.
std::string changed(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names += name + " ";
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names += name + " ";
  return names;
}

// One backup that cannot be written refuses the whole fix before anything is written: the
// file whose backup could be made is not rewritten either.
TEST(DeskCheckFix, ARefusalLeavesTheFolderAsItWas) {
  LfDesk d;
  const std::string old = d.dir.path() + "/old";
  fs::create_directory(old);
  write_file(old + "/win", "a file where the backups' folder would go");
  const auto before = contents(d.dir.path());
  const ShellRun r = run_shell(kTool + " --fix " + d.desk + " --backup " + old);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("deskcheck: " + old + "/win: cannot be made a folder for the backups (", 0), 0u) << r.err;
  EXPECT_EQ(changed(before, contents(d.dir.path())), "");
}

// Backups beside the files, numbered when taken; in a folder of their own; or none.
TEST(DeskCheckFix, BackupsGoBesideIntoAFolderOrNowhere) {
  {
    LfDesk d;
    write_file(d.desk + "/win/main.win.bak", "an older backup");
    const ShellRun r = run_shell(kTool + " --fix " + d.desk);
    EXPECT_NE(r.out.find("each old one kept beside it as .bak (main.win.bak2 where that was taken)"), std::string::npos)
        << r.out;
    EXPECT_EQ(read_file(d.desk + "/win/main.win.bak"), "an older backup");
    EXPECT_EQ(read_file(d.desk + "/win/main.win.bak2"), without_cr(d.crlf["win/main.win"]));
  }
  {
    LfDesk d;
    const std::string old = d.dir.path() + "/old";
    const ShellRun r = run_shell(kTool + " --fix " + d.desk + " --backup " + old);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(ini/system.ini, win/main.win), each old one kept in " + old + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(old + "/win/main.win"), without_cr(d.crlf["win/main.win"]));
    EXPECT_EQ(read_file(old + "/ini/system.ini"), without_cr(d.crlf["ini/system.ini"]));
    EXPECT_FALSE(fs::exists(d.desk + "/win/main.win.bak"));
    // A second fix of files gone LF again keeps the first backups.
    write_file(d.desk + "/win/main.win", without_cr(d.crlf["win/main.win"]) + "Text,\"b\",1,60,0,\"mssans\"\n");
    EXPECT_EQ(run_shell(kTool + " --fix " + d.desk + " --backup " + old).status, 0);
    EXPECT_EQ(read_file(old + "/win/main.win"), without_cr(d.crlf["win/main.win"]));
    EXPECT_TRUE(fs::exists(old + "/win/main.win.2"));
  }
  {
    LfDesk d;
    const auto before = contents(d.desk);
    const ShellRun r = run_shell(kTool + " --fix " + d.desk + " --no-backup");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(ini/system.ini, win/main.win), keeping no backups (--no-backup)\n"), std::string::npos) << r.out;
    auto after = contents(d.desk);
    EXPECT_EQ(after.size(), before.size()) << "no file more: " << changed(before, after);
    EXPECT_EQ(after["win/main.win"], d.crlf["win/main.win"]);
  }
  const ShellRun misused = run_shell(kTool + " --no-backup " + std::string(VESK_DESK_DIR));
  EXPECT_EQ(misused.status, 2);
  EXPECT_NE(misused.err.find("--no-backup goes with --fix only"), std::string::npos) << misused.err;
}

TEST(DeskCheckFix, NewOnAFolderThatCannotBeReadSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every folder";
  TempDir dir;
  fs::create_directory(dir.path() + "/closed");
  fs::permissions(dir.path() + "/closed", fs::perms::none);
  const ShellRun r = run_shell(kTool + " --new " + dir.path() + "/closed");
  fs::permissions(dir.path() + "/closed", fs::perms::owner_all);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("closed: cannot read it (Permission denied)"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vesk::test
