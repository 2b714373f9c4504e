// A run never writes two outputs to one file, nor an output over its own script: refused before
// the machine starts (status 2), with every file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

const std::string kDesk = std::string(VESK_DESK_DIR);
const char* const kFileOptions[] = {"--script", "--shot", "--wav", "--trace", "--record", "--movie"};
const std::string kScript = "wait 1\n";

ShellRun run_vesk(const std::string& dir, const std::string& args) {
  return run_shell("cd " + dir + " && " + vesk_program() + " -C " + kDesk + " --headless " + args + " 2>&1");
}

// Every file of the folder with its bytes, links as their targets' names.
std::map<std::string, std::string> contents(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    files[name] = fs::is_symlink(e.path()) ? "-> " + fs::read_symlink(e.path()).string() : read_file(e.path().string());
  }
  return files;
}

TEST(RunOutputs, EveryPairOfFileOptionsOnOneFileIsRefusedBeforeTheRun) {
  for (size_t i = 0; i < std::size(kFileOptions); ++i) {
    for (size_t j = i + 1; j < std::size(kFileOptions); ++j) {
      const std::string first = kFileOptions[i], second = kFileOptions[j];
      TempDir dir;
      write_file(dir.path() + "/f", kScript);
      const auto before = contents(dir.path());
      const ShellRun r = run_vesk(dir.path(), first + " f " + second + " f");
      SCOPED_TRACE(first + " f " + second + " f");
      EXPECT_EQ(r.status, 2) << r.out;
      const std::string said = first == "--script"
                                   ? "vesk: " + second + " f: is the script f (--script), which the run would replace"
                                   : "vesk: " + second + " f: is the same file as " + first + " f; each output needs";
      EXPECT_EQ(r.out.rfind(said, 0), 0u) << r.out;
      EXPECT_EQ(contents(dir.path()), before);
    }
  }
}

// The same file under other names, and one new file named twice.
TEST(RunOutputs, OneFileUnderAnyNameIsOneFile) {
  TempDir dir;
  write_file(dir.path() + "/s.txt", kScript);
  write_file(dir.path() + "/t.txt", "old trace");
  ASSERT_EQ(::link((dir.path() + "/s.txt").c_str(), (dir.path() + "/hard.txt").c_str()), 0);
  fs::create_symlink("t.txt", dir.path() + "/soft.txt");
  const struct {
    std::string args, said;
  } cases[] = {
      {"--script s.txt --record ./s.txt", "--record ./s.txt: is the script s.txt"},
      {"--script s.txt --record hard.txt", "--record hard.txt: is the script s.txt"},
      {"--script - --record s.txt < s.txt", "--record s.txt: is the script standard input"},
      {"--shot t.txt --trace soft.txt", "--trace soft.txt: is the same file as --shot t.txt"},
      {"--trace new.txt --movie ./new.txt", "--movie ./new.txt: is the same file as --trace new.txt"},
      {"--wav new.wav --shot " + dir.path() + "/new.wav", "--wav new.wav: is the same file as --shot " + dir.path()},
  };
  const auto before = contents(dir.path());
  for (const auto& c : cases) {
    const ShellRun r = run_vesk(dir.path(), c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << c.args << "\n" << r.out;
    EXPECT_EQ(contents(dir.path()), before) << c.args;
  }
  // Files of their own are fine, and standard input that is no file is no output's file.
  EXPECT_EQ(run_vesk(dir.path(), "--script hard.txt --record r.txt --trace t2.txt --shot t.png").status, 0);
  EXPECT_EQ(run_shell("cd " + dir.path() + " && printf 'wait 1\\n' | " + vesk_program() + " -C " + kDesk +
                        " --headless --script - --record s2.txt")
                .status,
            0);
}

// A script's shot and text lines are checked as the script is read: onto another output, onto
// the script, into a folder that is missing; the run does not start, so the trace is not begun.
TEST(RunOutputs, AScriptOutputThatCannotBeWrittenIsRefusedWhenTheScriptIsRead) {
  const struct {
    const char* line;
    const char* options;
    const char* said;
  } cases[] = {
      {"shot t.txt", "--trace t.txt", "script line 2: shot t.txt: is the same file as --trace t.txt"},
      {"text ./w.wav", "--wav w.wav", "script line 2: text ./w.wav: is the same file as --wav w.wav"},
      {"shot end.png", "--shot end.png", "script line 2: shot end.png: is the same file as --shot end.png"},
      {"text s.txt", "", "script line 2: text s.txt: is the script itself"},
      {"shot missing/a.png", "", "script line 2: missing/a.png: cannot be written (its folder missing does not exist)"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.path() + "/s.txt", std::string("wait 1\n") + c.line + "\nwait 1\n");
    const auto before = contents(dir.path());
    const ShellRun r = run_vesk(dir.path(), std::string("--script s.txt ") + c.options + " --record r.txt");
    EXPECT_EQ(r.status, 2) << c.line << "\n" << r.out;
    EXPECT_EQ(r.out.rfind(std::string("vesk: ") + c.said, 0), 0u) << c.line << "\n" << r.out;
    EXPECT_EQ(contents(dir.path()), before) << c.line;
  }
  // A folder that cannot be written: only an ordinary user is kept out of it.
  if (::geteuid() != 0) {
    TempDir dir;
    fs::create_directory(dir.path() + "/locked");
    fs::permissions(dir.path() + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    write_file(dir.path() + "/s.txt", "shot locked/a.png\n");
    const ShellRun r = run_vesk(dir.path(), "--script s.txt");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("script line 1: locked/a.png: cannot be written (its folder locked cannot be written to"),
              std::string::npos)
        << r.out;
  }
}

}  // namespace
}  // namespace vesk::test
