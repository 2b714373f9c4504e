// Reading the script file: a size limit that stops endless or wrong files before they fill
// the memory.
#include "app/script_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <sstream>

#include "app/command_line.h"
#include "support/program_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

// Tests both sides of the limit, exactly kMostScriptBytes and one byte more, first through the
// stream that "-" stands for and then through a file.
TEST(ScriptFile, TakesUpToTheLimitAndRefusesOneByteMoreNamingTheLimit) {
  std::istringstream none;
  std::istringstream at_limit(std::string(kMostScriptBytes, '#'));
  EXPECT_EQ(read_script("-", at_limit).size(), kMostScriptBytes);
  std::istringstream over(std::string(kMostScriptBytes + 1, '#'));
  try {
    read_script("-", over);
    // Reached only when nothing was thrown; without it an accepted oversized script would pass
    // unnoticed.
    ADD_FAILURE() << "accepted";
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), "--script -: larger than 4 MiB, the most a script may hold (is it a script?)");
  }
  TempDir dir;
  const std::string big = dir.path() + "/big.txt";
  write_file(big, std::string(kMostScriptBytes + 1, '\n'));
  EXPECT_THROW(read_script(big, none), UsageError);
  EXPECT_THROW(read_script(dir.path(), none), UsageError) << "a directory";
}

TEST(ScriptFile, AnEndlessDeviceIsRefusedByVesk) {
  TempDir dir;
  // A private node of the zero device, which never ends.
  const std::string zero = dir.path() + "/zero";
  // Character device 1, 5 is the zero device on Linux. Creating a node usually needs root, so the
  // test is skipped where that is refused.
  if (::mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) GTEST_SKIP() << "no device nodes here";
  // If the reading never stopped, timeout would end it after 60 seconds with status 124, and the
  // check for status 2 would fail instead of the test hanging.
  const ProgramRun r = run_program("timeout 60 " + vesk_program() + " -C " + std::string(VESK_DESK_DIR) +
                                   " --headless --script " + zero + " 2>&1");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find(zero + ": larger than 4 MiB"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vesk::test
