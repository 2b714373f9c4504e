// The vesk program in a window: under a virtual X display when xvfb-run is there, and without
// any display at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/png_file.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

const std::string kVesk = vesk_program();

// Both output streams in out, as a terminal shows them.
ShellRun run_both(const std::string& command) { return run_shell(command + " 2>&1"); }

TEST(WindowProgram, WithoutADisplayItSaysSoAndNamesHeadless) {
  TestDesk t;
  t.copy_default_desk();
  const ShellRun r = run_both("timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kVesk + " -C " + t.dir());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

// The script runs in real time in the window; once the desktop has settled (the boot screen
// reads its settings for about three seconds) its picture is the one the headless host gives
// for the same script.
TEST(WindowProgram, UnderXvfbTheWindowRunsTheScriptAndShowsTheDesktop) {
  if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TestDesk t;
  t.copy_default_desk();
  const std::string dir = t.dir();
  std::ofstream(dir + "/window.txt") << "wait 0.5\nkey Space\nwait 5\nshot " << dir << "/window.png\nquit\n";
  std::ofstream(dir + "/headless.txt") << "wait 0.5\nkey Space\nwait 5\nshot " << dir << "/headless.png\nquit\n";
  const std::string common = " -C " + dir + " --date 03-07-2000";
  const ShellRun headless = run_both(kVesk + common + " --headless --script " + dir + "/headless.txt");
  ASSERT_EQ(headless.status, 0) << headless.out;
  const IndexedImage expected = read_png(dir + "/headless.png");

  for (const std::string options : {"", " --fullscreen --speed max"}) {
    std::remove((dir + "/window.png").c_str());
    // Under the sanitizers: the X, D-Bus and GL libraries that SDL loads keep some memory to
    // the end, which is no leak of ours; the headless runs check the program's own memory.
    const ShellRun r = run_both("ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' " + kVesk + common + options +
                            " --script " + dir + "/window.txt --trace " + dir + "/trace.txt");
    ASSERT_EQ(r.status, 0) << options << "\n" << r.out;
    const IndexedImage got = read_png(dir + "/window.png");
    EXPECT_EQ(got.width, 640) << options;
    EXPECT_EQ(got.height, 480) << options;
    EXPECT_EQ(got.palette, expected.palette) << options;
    EXPECT_TRUE(got.indices == expected.indices) << options << ": the window's desktop differs from the headless one";
    const std::string trace = read_file(dir + "/trace.txt");
    EXPECT_NE(trace.find(" end host\n"), std::string::npos) << options << "\n" << trace;
  }
}

// ALSA complains on standard error about a device it cannot open; the user sees one line
// from vesk, which runs on without sound.
TEST(WindowProgram, WithoutASoundDeviceItSaysOnceThatItRunsSilent) {
  if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TestDesk t;
  t.copy_default_desk();
  const std::string dir = t.dir();
  std::ofstream(dir + "/quit.txt") << "wait 1\nquit\n";
  const ShellRun r = run_both("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=alsa AUDIODEV=vesk_no_such_device timeout 60 xvfb-run -a " +
                                 kVesk + " -C " + dir + " --script " + dir + "/quit.txt");
  EXPECT_EQ(r.status, 0) << r.out;
  const size_t line = r.out.find("running silent\n");
  EXPECT_NE(line, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("running silent", line + 1), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ALSA lib"), std::string::npos) << r.out;
}

// xdotool's click sends the press and the release together, as a touchpad's tap does: both
// arrive between two mouse status queries, and the desktop still sees the click, on a button
// (its beep is traced) and on the exit icon (the program ends itself).
TEST(WindowProgram, APressAndReleaseThatArriveTogetherAreAClick) {
  if (!on_path("xvfb-run") || !on_path("xdotool"))
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  TestDesk t;
  t.copy_default_desk();
  const std::string dir = t.dir();
  write_file(dir + "/click.sh",
             "\"$1\" -C \"$2\" --trace \"$2/trace.txt\" & pid=$!\n"
             "n=0; until grep -qs 'mode 12' \"$2/trace.txt\" || [ $n -ge 400 ]; do sleep 0.05; n=$((n+1)); done\n"
             "sleep 1.5\n"
             "w=$(xdotool search --sync --name '^Vesk' | head -1)\n"
             "xdotool mousemove --window $w 60 182 click 1\n"  // the welcome window's Beep
             "sleep 1\n"
             "xdotool mousemove --window $w 170 466 click 1\n"  // the app bar's exit icon
             "n=0; while kill -0 $pid 2>>\"$2/kill.txt\" && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
             "kill $pid 2>>\"$2/kill.txt\"; wait $pid\n");
  const ShellRun r = run_both("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' sh " +
                                 dir + "/click.sh " + kVesk + " " + dir);
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string trace = read_file(dir + "/trace.txt");
  EXPECT_NE(trace.find(" tone "), std::string::npos) << "the Beep button's click\n" << trace;
  EXPECT_NE(trace.find(" end program 0\n"), std::string::npos) << "the exit icon's click\n" << trace;
}

// The screenshot key saves into the user's pictures folder, not wherever vesk was started, and
// says where on standard error.
TEST(WindowProgram, PrintScreenSavesIntoThePicturesFolder) {
  if (!on_path("xvfb-run") || !on_path("xdotool"))
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  TestDesk t;
  t.copy_default_desk();
  const std::string dir = t.dir();
  std::filesystem::create_directories(dir + "/shots");
  write_file(dir + "/shot.sh",
             "cd \"$2\" && \"$1\" -C \"$2\" --trace \"$2/trace.txt\" 2>\"$2/err.txt\" & pid=$!\n"
             "n=0; until grep -qs 'mode 12' \"$2/trace.txt\" || [ $n -ge 400 ]; do sleep 0.05; n=$((n+1)); done\n"
             "w=$(xdotool search --sync --name '^Vesk' | head -1)\n"
             "xdotool key --window $w Print\n"
             "n=0; until [ -s \"$2/shots/vesk-001.png\" ] || [ $n -ge 200 ]; do sleep 0.05; n=$((n+1)); done\n"
             "sleep 0.5; kill $pid; wait $pid\n");
  const ShellRun r = run_both("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR=" + dir +
                                 "/shots timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' sh " + dir + "/shot.sh " +
                                 kVesk + " " + dir);
  const std::string err = read_file(dir + "/err.txt");
  EXPECT_EQ(read_png(dir + "/shots/vesk-001.png").width, 640) << r.out << err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/vesk-001.png"));
  EXPECT_NE(err.find("screenshot written to " + dir + "/shots/vesk-001.png\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace vesk::test
