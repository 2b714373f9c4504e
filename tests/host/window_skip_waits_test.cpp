// The window host with --skip-waits on SDL's own unseen drivers (asked for by name, so no display
// is needed): the boot picture's and the shutdown's pauses pass at once, and the run shows and
// traces what the headless host gives for the same script.
#include <gtest/gtest.h>

#include <sstream>

#include "host/png_file.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

struct TraceLine {
  long ms;
  std::string event;
};

std::vector<TraceLine> trace_lines(const std::string& text) {
  std::vector<TraceLine> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t space = line.find(' ');
    lines.push_back({std::stol(line.substr(0, space)), line.substr(space + 1)});
  }
  return lines;
}

TEST(WindowSkipWaits, GivesThePicturesAndTraceOfANormalRun) {
  TempDir out;
  const std::string dir = out.path();
  // A shot in the boot pause, one in the middle of the progress lines (a tick loop), the
  // desktop, the shutdown's pause after a press on the exit icon; then the program ends.
  write_file(dir + "/s.txt",
             "wait 1\nshot boot.png\nwait 3\nshot reading.png\nwait 2\nshot desk.png\n"
             "move 170 466\ndown\nwait 0.3\nshot closing.png\nup\nwait 2\n");
  const std::string common = vesk_program() + " -C " + std::string(VESK_DESK_DIR) + " --date 03-07-2000 --script s.txt";
  const std::string in_dir = "cd " + dir + " && ";
  const ShellRun headless = run_shell(in_dir + common + " --headless --trace headless.txt");
  ASSERT_EQ(headless.status, 0) << headless.err;
  for (const char* shot : {"boot.png", "reading.png", "desk.png", "closing.png"})
    std::rename((dir + "/" + shot).c_str(), (dir + "/headless-" + shot).c_str());

  const ShellRun window = run_shell(in_dir + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 120 " +
                                        common + " --skip-waits --trace window.txt");
  ASSERT_EQ(window.status, 0) << window.err;

  for (const std::string shot : {"boot.png", "reading.png", "desk.png", "closing.png"}) {
    const IndexedImage expected = read_png(dir + "/headless-" + shot);
    const IndexedImage got = read_png(dir + "/" + shot);
    EXPECT_EQ(got.width, expected.width) << shot;
    EXPECT_EQ(got.palette, expected.palette) << shot;
    EXPECT_TRUE(got.indices == expected.indices) << shot << " differs from the headless one";
  }
  // The same events in the same order. Their times come from the window's real clock, on which
  // drawing takes as long as the machine running the test needs (far longer under a sanitizer),
  // so they are not compared: a replay with the same pictures is what the option promises.
  const auto expected = trace_lines(read_file(dir + "/headless.txt"));
  const auto got = trace_lines(read_file(dir + "/window.txt"));
  ASSERT_EQ(got.size(), expected.size()) << read_file(dir + "/window.txt");
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].event, expected[i].event);
}

}  // namespace
}  // namespace vesk::test
