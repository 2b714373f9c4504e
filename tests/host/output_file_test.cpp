// Output files: what is at the path is replaced only when it is a regular file and the new one
// was written whole; anything else is refused and left as it was.
#include "host/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// Nothing but the named entries: no temporary file is left behind.
std::vector<std::string> entries(const std::string& dir) {
  // A directory iterator gives its entries in no set order, so the names are sorted before they
  // are compared with a list.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFile, WritesANewFileAndReplacesARegularOneKeepingItsPermissions) {
  TempDir dir;
  const std::string path = dir.path() + "/out.txt";
  write_output_file(path, "first");
  EXPECT_EQ(read_file(path), "first");
  // 0640 differs from the 0644 that a new file commonly gets, so the check below can tell kept
  // permissions from fresh ones.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // The length is given because the text holds a NUL: six letters, the NUL and the x make 8 bytes,
  // where a plain C string would end after 6.
  write_output_file(path, std::string_view("second\0x", 8));
  EXPECT_EQ(read_file(path), std::string("second\0x", 8));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"out.txt"});
}

TEST(OutputFile, RefusesWhatIsNotARegularFileAndLeavesItAsItWas) {
  TempDir dir;
  const std::string d = dir.path();
  write_file(d + "/real.txt", "kept");
  ASSERT_EQ(::mkdir((d + "/folder").c_str(), 0755), 0);
  // The link leads to a regular file, so a check that followed it would find nothing to refuse.
  ASSERT_EQ(::symlink("real.txt", (d + "/link").c_str()), 0);
  ASSERT_EQ(::mkfifo((d + "/fifo").c_str(), 0644), 0);
  // A private node of the null device: it must stay a device.
  const bool have_device = ::mknod((d + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const struct { std::string name; const char* why; } cases[] = {
      {"folder", "directory"}, {"link", "symbolic link"}, {"fifo", "FIFO"}, {"null", "device"},
      {"missing/out.txt", "does not exist"}, {"real.txt/out.txt", "not a folder"},
  };
  for (const auto& c : cases) {
    // Making a device node takes privileges; without them the case is left out here and in the
    // list of entries at the end.
    if (c.name == "null" && !have_device) continue;
    const std::string path = d + "/" + c.name;
    struct stat before {};
    // lstat looks at the link itself, not its target. For the last two cases it fails, and it must
    // still fail afterwards: nothing may be created there.
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    // Each path goes through the check alone, the write of a text and the write by a callback. The
    // callback fails the test if it is called, so the refusal has to come before any writing.
    for (int overload = 0; overload < 3; ++overload) {
      try {
        if (overload == 0) check_output_path(path);
        if (overload == 1) write_output_file(path, "new");
        if (overload == 2) write_output_file(path, [](const std::string&) { ADD_FAILURE() << "no write"; });
        ADD_FAILURE() << c.name << " was accepted";
      } catch (const OutputFileError& e) {
        const std::string what = e.what();
        // rfind from position 0 can match only at the start, so the message must begin with the
        // path.
        EXPECT_EQ(what.rfind(path + ": cannot be written", 0), 0u) << what;
        EXPECT_NE(what.find(c.why), std::string::npos) << what;
      }
    }
    struct stat after {};
    EXPECT_EQ(::lstat(path.c_str(), &after) == 0, existed) << c.name;
    if (existed) {
      EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
    }
  }
  // A write through the link would have shown up here as "new".
  EXPECT_EQ(read_file(d + "/real.txt"), "kept");
  EXPECT_EQ(fs::read_symlink(d + "/link"), "real.txt");
  std::vector<std::string> left = {"fifo", "folder", "link", "real.txt"};
  // Index 3 puts "null" between "link" and "real.txt", which keeps the list in the sorted order of
  // entries().
  if (have_device) left.insert(left.begin() + 3, "null");
  EXPECT_EQ(entries(d), left);
}

TEST(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.path() + "/out.png";
  write_file(path, "old picture");
  std::string seen;
  EXPECT_THROW(write_output_file(path,
                                 [&](const std::string& temp) {
                                   seen = temp;
                                   // Part of the data is on disk before the throw, so there is a
                                   // temporary file to clean up.
                                   write_file(temp, "half a pict");
                                   throw std::runtime_error("the library failed");
                                 }),
               std::runtime_error);
  EXPECT_EQ(fs::path(seen).parent_path(), fs::path(dir.path())) << "written beside its target";
  EXPECT_EQ(read_file(path), "old picture");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"out.png"});
  // A library that removes its file on failure (libpng does) is no fault of the writer's own.
  EXPECT_THROW(write_output_file(path, [](const std::string& temp) { ::unlink(temp.c_str()); }), OutputFileError);
  // The callback returned normally here, so only the missing temporary file could tell that the
  // write had failed.
  EXPECT_EQ(read_file(path), "old picture");
}

TEST(OutputFile, ALongFileNameStillGetsATemporaryFileBesideIt) {
  TempDir dir;
  // Common file systems allow 255 bytes in a name, so 250 leave just 5 for anything added to it to
  // make a temporary name.
  const std::string path = dir.path() + "/" + std::string(250, 'n');
  write_output_file(path, "long");
  EXPECT_EQ(read_file(path), "long");
  EXPECT_EQ(entries(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace vesk::test
