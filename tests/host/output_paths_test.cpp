// What the run's outputs do to the paths they are given: nothing but a regular file is ever
// replaced, and every output that cannot be written fails the run with a message.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>

#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

ShellRun run_vesk(const std::string& args) { return run_shell(vesk_program() + " " + args + " 2>&1"); }

const std::string kDesk = std::string(VESK_DESK_DIR);

struct Nodes {
  TempDir dir;
  bool have_devices = false;
  Nodes() {
    const std::string d = dir.path();
    write_file(d + "/old.png", "old");
    fs::create_directory(d + "/folder");
    fs::create_symlink("old.png", d + "/link");
    ::mkfifo((d + "/fifo").c_str(), 0644);
    // Private nodes of the null and the full device.
    have_devices = ::mknod((d + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                   ::mknod((d + "/full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    write_file(d + "/s.txt", "wait 1\n");
  }
  std::string operator/(const std::string& name) const { return dir.path() + "/" + name; }
};

TEST(OutputPaths, ShotAndWavRefuseWhatIsNotARegularFileBeforeTheRun) {
  Nodes n;
  for (const char* option : {"--shot", "--wav"}) {
    for (const char* name : {"folder", "link", "fifo", "null"}) {
      if (std::string(name) == "null" && !n.have_devices) continue;
      const ShellRun r = run_vesk("-C " + kDesk + " --headless --script " + (n / "s.txt") + " " + option + " " + (n / name));
      EXPECT_EQ(r.status, 2) << option << " " << name << "\n" << r.out;
      EXPECT_NE(r.out.find(std::string(option) + " " + (n / name) + ": cannot be written ("), std::string::npos) << r.out;
    }
  }
  EXPECT_TRUE(fs::is_fifo(n / "fifo"));
  if (n.have_devices) {
    EXPECT_TRUE(fs::is_character_file(n / "null"));
  }
  EXPECT_TRUE(fs::is_symlink(n / "link"));
  EXPECT_EQ(read_file(n / "old.png"), "old");
}

TEST(OutputPaths, AScriptShotOrTextOverANodeIsRefusedWhenTheScriptIsReadAndKeepsTheNode) {
  Nodes n;
  for (const char* command : {"shot", "text"}) {
    write_file(n / "s.txt", std::string("wait 1\n") + command + " " + (n / "fifo") + "\n");
    const ShellRun r = run_vesk("-C " + kDesk + " --headless --script " + (n / "s.txt"));
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("script line 2: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find((n / "fifo") + ": cannot be written (it is a FIFO"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_fifo(n / "fifo"));
  }
}

TEST(OutputPaths, TheTraceGoesToFilesAndStreamsButNotToWhatItWouldDestroy) {
  Nodes n;
  // A full disk: the run goes on, and ends with the failure and everything else written.
  if (n.have_devices) {
    const ShellRun full = run_vesk("-C " + kDesk + " --headless --script " + (n / "s.txt") + " --trace " + (n / "full") +
                                     " --shot " + (n / "end.png"));
    EXPECT_EQ(full.status, 1) << full.out;
    EXPECT_NE(full.out.find((n / "full") + ": cannot be written (No space left on device)"), std::string::npos) << full.out;
    EXPECT_TRUE(fs::is_character_file(n / "full"));
    EXPECT_TRUE(fs::exists(n / "end.png")) << "the other outputs are still written";
    const ShellRun null = run_vesk("-C " + kDesk + " --headless --script " + (n / "s.txt") + " --trace " + (n / "null"));
    EXPECT_EQ(null.status, 0) << null.out;
    EXPECT_TRUE(fs::is_character_file(n / "null"));
  }
  // Refused before the run (a directory with the other unusable options), and a FIFO without
  // a reader is not waited for.
  const struct { const char* name; int status; const char* why; } refused[] = {
      {"folder", 2, "directory"}, {"fifo", 1, "FIFO that nobody reads"}};
  for (const auto& [name, status, why] : refused) {
    const ShellRun r = run_shell("timeout 20 " + vesk_program() + " -C " + kDesk + " --headless --script " + (n / "s.txt") +
                                     " --trace " + (n / name) + " 2>&1");
    EXPECT_EQ(r.status, status) << name << "\n" << r.out;
    EXPECT_NE(r.out.find((n / name) + ": cannot be written (it is a " + why), std::string::npos) << r.out;
  }
  // A link is followed, as a shell's redirection would: the link stays, its file gets the trace.
  ASSERT_EQ(run_vesk("-C " + kDesk + " --headless --script " + (n / "s.txt") + " --trace " + (n / "link")).status, 0);
  EXPECT_TRUE(fs::is_symlink(n / "link"));
  EXPECT_NE(read_file(n / "old.png").find(" mode 13\n"), std::string::npos);
}

}  // namespace
}  // namespace vesk::test
