// Reading the script file: checked whole before the run, then read again from its start; a
// size limit that stops endless or wrong files before they fill the disk.
#include "app/script_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

std::vector<ScriptOp> ops_of(CommandSource& source) {
  std::vector<ScriptOp> ops;
  for (ScriptCommand c{}; source.next(c);) ops.push_back(c.op);
  return ops;
}

// A file is read twice from its start; a stream is copied as it is checked, and read back from
// the copy. Either way the run gets every command, and the check hands over the outputs.
TEST(ScriptFile, AFileOrAStreamIsCheckedAndThenReadFromItsStart) {
  const std::string text = "wait 1\nshot a.png\ntype hi\ntext \"b c.txt\"\nquit\n";
  const std::vector<ScriptOp> expected = {ScriptOp::kWait, ScriptOp::kShot, ScriptOp::kKeyDown, ScriptOp::kKeyUp,
                                          ScriptOp::kKeyDown, ScriptOp::kKeyUp, ScriptOp::kText, ScriptOp::kQuit};
  TempDir dir;
  write_file(dir.path() + "/s.txt", text);
  std::istringstream none, piped(text);
  for (const bool from_file : {true, false}) {
    SCOPED_TRACE(from_file ? "a file" : "a stream");
    CheckedScript script = from_file ? read_script(dir.path() + "/s.txt", none) : read_script("-", piped);
    EXPECT_EQ(ops_of(*script.commands), expected);
    ASSERT_EQ(script.outputs.size(), 2u);
    EXPECT_EQ(script.outputs[0].file, "a.png");
    EXPECT_EQ(script.outputs[1].file, "b c.txt");
    EXPECT_EQ(script.outputs[1].line, 4);
  }
}

TEST(ScriptFile, TakesUpToTheLimitAndRefusesOneByteMoreNamingTheLimit) {
  constexpr uint64_t kLimit = 1000;
  std::istringstream at_limit(std::string(kLimit, '\n'));
  EXPECT_NO_THROW(read_script("-", at_limit, kLimit));
  std::istringstream over(std::string(kLimit + 1, '\n'));
  try {
    read_script("-", over, kLimit);
    ADD_FAILURE() << "accepted";
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), "--script -: larger than 1000 bytes, the most a script may hold (is it a script?)");
  }
  TempDir dir;
  const std::string big = dir.path() + "/big.txt";
  write_file(big, std::string(kLimit + 1, '\n'));
  std::istringstream none;
  EXPECT_THROW(read_script(big, none, kLimit), UsageError);
  EXPECT_THROW(read_script(dir.path(), none), UsageError) << "a directory";
}

// vesk names each line that cannot be read on a line of its own, and starts nothing.
TEST(ScriptFile, VeskNamesEveryBadLine) {
  TempDir dir;
  write_file(dir.path() + "/s.txt", "wait 6\r\ndown middle\r\nshot out of range.png\r\nquit\r\n");
  const ShellRun r = run_shell("cd " + dir.path() + " && " + vesk_program() + " -C " + std::string(VESK_DESK_DIR) +
                                   " --headless --script s.txt --trace t.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "vesk: script line 2: down takes left or right: the desktop reads no middle button\n"
            "vesk: script line 3: shot takes one file name: put a name with spaces in double quotes, such as "
            "shot \"out of range.png\"\n");
  EXPECT_FALSE(std::ifstream(dir.path() + "/t.txt").good()) << "the run never started";
}

TEST(ScriptFile, AnEndlessDeviceIsRefusedByVesk) {
  TempDir dir;
  // A private node of the zero device, which never ends: its first line is too long to be a script's.
  const std::string zero = dir.path() + "/zero";
  if (::mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) GTEST_SKIP() << "no device nodes here";
  const ShellRun r = run_shell("timeout 60 " + vesk_program() + " -C " + std::string(VESK_DESK_DIR) +
                                   " --headless --script " + zero + " 2>&1");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_EQ(r.out, "vesk: script line 1: longer than 16 MiB, the most a line may hold (is it a script?)\n");
}

}  // namespace
}  // namespace vesk::test
