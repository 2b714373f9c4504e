// The drive: DOS names matched without regard to case, the error numbers of the host's
// refusals, and the confinement to the desktop directory (nothing outside is ever created,
// opened or deleted).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// Checks how DOS names are turned into host files below the desktop directory, and which error
// number comes back when a name is refused. The same few calls, opentext, openbinary and
// deletefile, get names that vary in case, separators, wildcards and ways out of the root.
// Afterwards the tests look at the host's directories themselves for anything created or removed.
// put writes by host path, so it can also place files outside the root, while t.write takes a DOS
// name.
void put(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The text returned tells which host file a name reached, so files that could be confused hold
// different words. Closing frees number 1 for the next call.
std::string first_item(const Bytes& name) {
  pc().opentext(name, 1);
  Bytes item = pc().readstritem(1);
  pc().closetext(1);
  return item;
}

TEST(Disk, NamesIgnoreCaseAndTheExactNameComesFirst) {
  TestDesk t;
  t.write("Fonts\\MSSans.FNT", "mixed\r\n");
  // The two names differ in case only, which needs a host directory that tells case apart. Each
  // must reach its own file before a match that ignores case is tried.
  t.write("ini\\a.txt", "lower\r\n");
  t.write("ini\\A.TXT", "upper\r\n");
  EXPECT_EQ(first_item("fonts\\mssans.fnt"), "mixed");
  EXPECT_EQ(first_item("FONTS/MSSANS.FNT"), "mixed") << "a slash works as well";
  EXPECT_EQ(first_item("ini\\a.txt"), "lower");
  EXPECT_EQ(first_item("ini\\A.TXT"), "upper");
  EXPECT_EQ(first_item("\\ini\\a.txt"), "lower") << "a leading backslash is the root";
  EXPECT_EQ(first_item("C:\\ini\\a.txt"), "lower");
  EXPECT_EQ(first_item("c:ini\\a.txt"), "lower") << "the root is also the current directory";
  EXPECT_EQ(first_item("ini\\.\\..\\ini\\\\a.txt"), "lower") << "dot, dot-dot below the root, doubled separators";

  pc().openbinary("FONTS\\NEW.BIN", 1);
  pc().closefile(1);
  EXPECT_TRUE(t.exists("Fonts\\NEW.BIN")) << "a new file goes into the directory that matched";
}

TEST(Disk, HostRefusalsBecomeDosErrorNumbers) {
  // The translation is called directly, because refusals such as EIO or ENOSPC cannot be brought
  // about at will.
  const std::pair<int, int> cases[] = {{ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70}, {EPERM, 70},
                                       {EROFS, 70},  {EISDIR, 75},  {EMFILE, 67}, {ENFILE, 67},
                                       {EIO, 57},    {ENOSPC, 57}};
  for (const auto& [host_errno, number] : cases) EXPECT_EQ(Disk::error_number(host_errno), number) << host_errno;

  TestDesk t;
  t.write("ini\\a.ini", "x\r\n");
  EXPECT_EQ(error_of([] { pc().openbinary("ini", 1); }), 75) << "a directory opened as a file";
  EXPECT_EQ(error_of([] { pc().opentext("ini", 1); }), 75);
  // Opening a pipe for reading normally blocks until a writer comes, so a mistake here would show
  // as a test that hangs, not as a failed check.
  ASSERT_EQ(mkfifo(t.host_path("ini\\pipe").c_str(), 0644), 0);
  EXPECT_EQ(error_of([] { pc().opentext("ini\\pipe", 1); }), 75) << "a pipe is refused, without waiting for a writer";
  EXPECT_EQ(error_of([] { pc().opentext("INI\\PIPE", 1); }), 75) << "also when found by its name in another case";
  EXPECT_EQ(error_of([] { pc().openbinary("ini\\pipe", 1); }), 75) << "as a byte file too";
  // A device of the desktop's own (the kind of /dev/zero, which would read forever), where the
  // host lets this test make one.
  if (mknod(t.host_path("ini\\zero").c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0) {
    EXPECT_EQ(error_of([] { pc().opentext("ini\\zero", 1); }), 75);
    EXPECT_EQ(error_of([] { pc().openbinary("ini\\zero", 1); }), 75);
  }
  // Every refused open above asked for number 1, and none of them may keep it.
  EXPECT_FALSE(pc().files().find(1));
  EXPECT_EQ(error_of([] { pc().opentext("ini\\a.ini\\b", 1); }), 76) << "a file used as a directory";
  EXPECT_EQ(error_of([] { pc().openbinary("", 1); }), 64);
  EXPECT_EQ(error_of([] { pc().openbinary("\\", 1); }), 64);
  // The length 3 keeps the zero byte inside the name. A host call that takes a C string would stop
  // there and reach a file called a.
  EXPECT_EQ(error_of([] { pc().openbinary(Bytes("a\0b", 3), 1); }), 64);
  EXPECT_EQ(error_of([] { pc().openbinary(std::string(5000, 'n'), 1); }), 64) << "a name too long for the host";
}

TEST(Disk, WildcardsCannotBeOpened) {
  TestDesk t;
  t.write("fonts\\a.fnt", "");
  for (const Bytes name : {"fonts\\*.fnt", "fonts\\?.fnt", "*", "fonts\\a.fn?", "f*\\a.fnt"}) {
    // A wildcard in the directory part is not expanded: f* counts as a directory that does not
    // exist, hence 76 and not 64.
    const int expected = name == "f*\\a.fnt" ? 76 : 64;
    EXPECT_EQ(error_of([&] { pc().openbinary(name, 1); }), expected) << name;
    EXPECT_EQ(error_of([&] { pc().opentext(name, 1); }), expected) << name;
  }
  EXPECT_FALSE(pc().files().find(1));
  for (const auto& e : fs::directory_iterator(t.host_path("fonts")))
    EXPECT_EQ(e.path().filename(), "a.fnt") << "nothing was created";
}

// Links from the desktop directory to a directory outside it, so that whatever a name would
// reach there can be looked for.
class Confinement : public ::testing::Test {
 protected:
  Confinement() {
    // This also creates the outside directory, which has to exist before it can be listed.
    put(outside_ / "secret.txt", "secret\r\n");
    desk_ = std::make_unique<TestDesk>();
    fs::create_directory_symlink(outside_, desk_->host_path("out"));
    fs::create_symlink(outside_ / "secret.txt", desk_->host_path("link.txt"));
    // The target does not exist, so an open that followed the link and created the file would
    // leave new.bin outside.
    fs::create_symlink(outside_ / "new.bin", desk_->host_path("dangling.bin"));
    // The link may be made before its target: ini0 only comes into being with the write below.
    fs::create_directory_symlink(fs::path(desk_->dir()) / "ini0", desk_->host_path("inlink"));
    desk_->write("ini0\\b.ini", "linked\r\n");
  }
  std::vector<std::string> outside_names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(outside_)) out.push_back(e.path().filename());
    return out;
  }
  // The order of these members matters: outside_ is built from the path of scratch_, and desk_,
  // declared last, is destroyed first.
  TempDir scratch_;
  fs::path outside_ = fs::path(scratch_.path()) / "outside";
  std::unique_ptr<TestDesk> desk_;
};

TEST_F(Confinement, NoNameReachesOutsideTheRoot) {
  // This is where the first name would end up if dot-dot could climb above the root.
  const std::string parent_file = (fs::path(desk_->dir()).parent_path() / "vesk-escaped.bin").string();
  // Two ways out are tried: dot-dot above the root, as in ini\..\.. which goes down one level and
  // up two, and links whose target lies outside. Both give 76, the number of a missing directory.
  const Bytes names[] = {
      "..\\vesk-escaped.bin",        "\\..\\vesk-escaped.bin",      "C:\\..\\vesk-escaped.bin",
      "ini\\..\\..\\vesk-escaped.bin", "\\..\\..\\etc\\passwd",      "..",
      "out\\secret.txt",             "out\\new.bin",                "link.txt",
      "dangling.bin",
  };
  for (const Bytes& name : names) {
    EXPECT_EQ(error_of([&] { pc().openbinary(name, 1); }), 76) << name;
    EXPECT_EQ(error_of([&] { pc().opentext(name, 1); }), 76) << name;
    EXPECT_EQ(error_of([&] { pc().deletefile(name); }), 76) << name;
  }
  // With a wildcard the directory part is held to the same rule: out leads outside, so nothing in
  // it is matched.
  EXPECT_EQ(error_of([] { pc().deletefile("out\\*.txt"); }), 76);
  EXPECT_FALSE(fs::exists(parent_file));
  EXPECT_EQ(outside_names(), std::vector<std::string>{"secret.txt"}) << "nothing created or deleted outside";
  EXPECT_FALSE(pc().files().find(1));
}

TEST_F(Confinement, LinksInsideTheRootWorkAndAWildcardDeleteTakesOnlyTheLink) {
  EXPECT_EQ(first_item("inlink\\b.ini"), "linked");
  // Under its own name link.txt is refused with 76, but a wildcard matches the entries of the
  // directory and removes the link as such.
  pc().deletefile("*.txt");
  EXPECT_FALSE(fs::is_symlink(desk_->host_path("link.txt"))) << "the link itself went";
  EXPECT_TRUE(fs::exists(outside_ / "secret.txt")) << "not what it pointed to";
}

}  // namespace
}  // namespace vesk::test
