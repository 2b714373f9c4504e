// Whole headless runs of the vesk program on the default desktop, judged by their outputs: the
// pictures at each stage, the trace's times, the recorded speaker, and the same bytes again on a
// second run of the same script.
#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "host/png_file.h"
#include "pictures/gif_fixture.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

const std::string kDesk = std::string(VESK_DESK_DIR);

// The welcome window's Beep button and the app bar's exit icon on the default desktop.
constexpr const char* kBeepButton = "60 182";
constexpr const char* kExitIcon = "170 466";

ShellRun run_headless(const TempDir& out, const std::string& script, const std::string& more = "") {
  write_file(out.path() + "/s.txt", script);
  return run_shell("cd " + out.path() + " && " + vesk_program() + " -C " + kDesk +
                     " --headless --date 03-07-2000 --script s.txt --trace t.txt --wav w.wav " + more);
}

uint8_t six_bits_as_eight(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

struct Wav {
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

Wav read_wav(const std::string& path) {
  const std::string b = read_file(path);
  Wav w;
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 || b.compare(36, 4, "data") != 0)
    return w;
  auto u16 = [&](size_t i) { return uint16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8); };
  auto u32 = [&](size_t i) { return uint32_t(u16(i) | uint32_t(u16(i + 2)) << 16); };
  if (u16(20) != 1 || u32(40) != b.size() - 44 || u32(4) != b.size() - 8) return w;
  w.channels = u16(22);
  w.rate = u32(24);
  w.bits = u16(34);
  w.samples.resize((b.size() - 44) / 2);
  std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
  return w;
}

// The times (ms) of the trace's lines that begin with the event.
std::vector<long> event_times(const std::string& trace, const std::string& event) {
  std::vector<long> times;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const size_t space = line.find(' ');
    if (line.compare(space + 1, event.size(), event) == 0) times.push_back(std::stol(line.substr(0, space)));
  }
  return times;
}

TEST(HeadlessRun, EachStageIsShotAsItsModeShowsIt) {
  TempDir out;
  const ShellRun r = run_headless(out, std::string("wait 1\nshot boot.png\nwait 6\nshot desk.png\nclick ") + kExitIcon +
                                             "\nwait 3\n", "--shot end.png");
  ASSERT_EQ(r.status, 0) << r.err;

  // In the middle of the boot pause: the boot picture, its own indices and its colours as the
  // DAC holds them.
  const IndexedImage boot = read_png(out.path() + "/boot.png");
  ASSERT_EQ(boot.width, 320);
  ASSERT_EQ(boot.height, 200);
  ASSERT_EQ(boot.palette.size(), 256u);
  const std::string gif_bytes = read_file(kDesk + "/gfx/boot.gif");
  EXPECT_EQ(boot.indices, giflib_screen(gif_bytes));
  int error = 0;
  GifFileType* gif = DGifOpenFileName((kDesk + "/gfx/boot.gif").c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_NE(gif->SColorMap, nullptr);
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    const std::array<uint8_t, 3> expected = {six_bits_as_eight(c.Red >> 2), six_bits_as_eight(c.Green >> 2),
                                             six_bits_as_eight(c.Blue >> 2)};
    EXPECT_EQ(boot.palette[size_t(i)], expected) << "entry " << i;
  }
  DGifCloseFile(gif, &error);

  // The desktop: sixteen entries from defpal.vpl, no pointer in the picture.
  const IndexedImage desk = read_png(out.path() + "/desk.png");
  ASSERT_EQ(desk.width, 640);
  ASSERT_EQ(desk.height, 480);
  ASSERT_EQ(desk.palette.size(), 16u);
  std::istringstream pal(read_file(kDesk + "/defpal.vpl"));
  for (size_t k = 0; k < 16; ++k) {
    int rgb[3] = {};
    char comma = 0;
    pal >> rgb[0] >> comma >> rgb[1] >> comma >> rgb[2];
    const std::array<uint8_t, 3> expected = {six_bits_as_eight(uint8_t(rgb[0])), six_bits_as_eight(uint8_t(rgb[1])),
                                             six_bits_as_eight(uint8_t(rgb[2]))};
    EXPECT_EQ(desk.palette[k], expected) << "entry " << k;
  }
  for (uint8_t v : desk.indices) ASSERT_LT(v, 16);
  const uint8_t background = desk.at(639, 300);
  for (int y = 236; y < 262; ++y)  // the bare desktop between the windows, where the pointer stands
    for (int x = 318; x < 330; ++x) ASSERT_EQ(desk.at(x, y), background) << x << "," << y;

  // After the shutdown: the text screen in 8x16 cells and the sixteen text colours.
  const IndexedImage text = read_png(out.path() + "/end.png");
  EXPECT_EQ(text.width, 640);
  EXPECT_EQ(text.height, 400);
  ASSERT_EQ(text.palette.size(), 16u);
  EXPECT_EQ(text.palette[1], (std::array<uint8_t, 3>{0, 0, 0xAA}));
  EXPECT_EQ(text.palette[6], (std::array<uint8_t, 3>{0xAA, 0x55, 0}));
  EXPECT_EQ(text.palette[15], (std::array<uint8_t, 3>{0xFF, 0xFF, 0xFF}));
  const std::string trace = read_file(out.path() + "/t.txt");
  EXPECT_EQ(event_times(trace, "mode 0").size(), 1u) << trace;
  EXPECT_EQ(event_times(trace, "end program 0").size(), 1u) << trace;
}

TEST(HeadlessRun, AKeyEndsTheBootPauseAndHeldTonesFollowOneAnotherInTraceAndWav) {
  TempDir plain, keyed;
  ASSERT_EQ(run_headless(plain, "wait 8\n").status, 0);
  const std::string script = std::string("wait 0.5\nkey Shift\nwait 6\nmove ") + kBeepButton +
                             "\ndown\nwait 0.5\nup\nwait 0.5\n";
  ASSERT_EQ(run_headless(keyed, script).status, 0);

  // The pause of about two seconds ended at the key, half a second in.
  const std::string plain_trace = read_file(plain.path() + "/t.txt");
  const std::string trace = read_file(keyed.path() + "/t.txt");
  ASSERT_EQ(event_times(plain_trace, "mode 12").size(), 1u) << plain_trace;
  ASSERT_EQ(event_times(trace, "mode 12").size(), 1u) << trace;
  const long earlier = event_times(plain_trace, "mode 12")[0] - event_times(trace, "mode 12")[0];
  EXPECT_GT(earlier, 1400) << plain_trace << trace;
  EXPECT_LT(earlier, 1600) << plain_trace << trace;

  // Each tone of the held button waits for the one before: it is traced when it starts
  // sounding, 3 ticks (about 165 ms) after the last.
  const std::vector<long> tones = event_times(trace, "tone 1000 3");
  const long down_ms = 6500;
  ASSERT_GE(tones.size(), 3u) << trace;
  EXPECT_GE(tones[0], down_ms);
  EXPECT_LT(tones[0], down_ms + 20);
  for (size_t i = 1; i < tones.size(); ++i) EXPECT_NEAR(tones[i] - tones[i - 1], 165, 1) << trace;
  const long end_ms = event_times(trace, "end host").at(0);

  // The recording covers the whole run: sound exactly while the tones sound, silence around.
  const Wav w = read_wav(keyed.path() + "/w.wav");
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  ASSERT_EQ(w.rate, 44100u);
  EXPECT_NEAR(double(w.samples.size()), end_ms * 44.1, 50);
  const long sound_from = tones.front(), sound_to = tones.back() + 165;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    const double ms = double(i) / 44.1;
    if (ms < sound_from - 1 || ms > sound_to + 2) {
      ASSERT_EQ(w.samples[i], 0) << ms << " ms";
    }
  }
  int changes = 0;  // a 1000 Hz square wave changes sign twice a millisecond
  for (size_t i = size_t((sound_from + 5) * 44.1); i < size_t((sound_to - 5) * 44.1); ++i) {
    ASSERT_NE(w.samples[i], 0) << double(i) / 44.1 << " ms";
    if ((w.samples[i] > 0) != (w.samples[i + 1] > 0)) ++changes;
  }
  EXPECT_NEAR(changes, 2 * (sound_to - sound_from - 10), 4);
}

TEST(HeadlessRun, TheSameScriptGivesTheSameBytes) {
  const std::string script = std::string("wait 1\nshot a.png\nwait 5.5\nclick ") + kBeepButton +
                             "\nmove 100 30\ndown\npasses 3\nmove 300 200\npasses 3\nup\npasses 3\n"
                             "key F5\ntype Hi!\nwait 0.4\ntext a.txt\nshot b.png\nclick " + kExitIcon + "\n";
  TempDir first, second;
  ASSERT_EQ(run_headless(first, script, "--shot end.png").status, 0);
  ASSERT_EQ(run_headless(second, script, "--shot end.png").status, 0);
  for (const char* file : {"a.png", "b.png", "a.txt", "end.png", "t.txt", "w.wav"}) {
    const std::string a = read_file(first.path() + "/" + file);
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_TRUE(a == read_file(second.path() + "/" + file)) << file;
  }
}

// A Ctrl-C or a kill in the middle of a long script ends the run as the script's end would:
// the shot, the WAV and the trace are written, and the status is the shell's for the signal.
TEST(HeadlessRun, ASignalEndsTheRunWithItsOutputsWritten) {
  struct Case { const char* signal; int status; };
  for (const Case c : {Case{"INT", 130}, Case{"TERM", 143}}) {
    TempDir out;
    // The beep shows that the WAV holds the run up to the signal; the wait would last hours.
    write_file(out.path() + "/s.txt",
               std::string("wait 8\nmove ") + kBeepButton + "\ndown\nwait 0.5\nup\nwait 86400\n");
    const ShellRun r = run_shell(
        "cd " + out.path() + " && { " + vesk_program() + " -C " + kDesk +
        " --headless --script s.txt --shot s.png --wav w.wav --trace t.txt & pid=$!; "
        "n=0; until grep -qs tone t.txt || [ $n -ge 400 ]; do sleep 0.05; n=$((n+1)); done; "
        "kill -" + c.signal + " $pid; wait $pid; }");
    EXPECT_EQ(r.status, c.status) << c.signal << "\n" << r.err;
    const IndexedImage shot = read_png(out.path() + "/s.png");
    EXPECT_EQ(shot.width, 640) << c.signal;
    const std::string trace = read_file(out.path() + "/t.txt");
    EXPECT_NE(trace.find(" end host\n"), std::string::npos) << c.signal << "\n" << trace;
    const Wav wav = read_wav(out.path() + "/w.wav");
    EXPECT_EQ(wav.rate, 44100u) << c.signal;
    EXPECT_TRUE(std::any_of(wav.samples.begin(), wav.samples.end(), [](int16_t v) { return v != 0; }))
        << c.signal << ": the beep is in the WAV";
  }
}

// timeout(1) sends its signal to vesk and then the same signal to the whole process group, so
// vesk gets it twice at once: that is one request to stop, and every output is still written.
TEST(HeadlessRun, ATimeoutsSignalToTheProcessGroupEndsTheRunWithItsOutputsWritten) {
  struct Case { const char* signal; int status; };
  for (const Case c : {Case{"INT", 130}, Case{"TERM", 143}}) {
    TempDir out;
    write_file(out.path() + "/s.txt", "wait 86400\n");
    const ShellRun r = run_shell("cd " + out.path() + " && timeout --preserve-status -s " + c.signal +
                                 " 3 " + vesk_program() + " -C " + kDesk +
                                 " --headless --script s.txt --shot s.png --wav w.wav --record r.txt --trace t.txt");
    EXPECT_EQ(r.status, c.status) << c.signal << "\n" << r.err;
    EXPECT_EQ(read_png(out.path() + "/s.png").width, 640) << c.signal;
    EXPECT_EQ(read_wav(out.path() + "/w.wav").rate, 44100u) << c.signal;
    EXPECT_NE(read_file(out.path() + "/r.txt").find("\nquit"), std::string::npos) << c.signal;
    EXPECT_NE(read_file(out.path() + "/t.txt").find(" end host\n"), std::string::npos) << c.signal;
  }
}

// A second signal while the first is being answered ends the program at once, and takes with
// it the temporary files of the outputs it was writing: the old files stay, nothing is left.
TEST(HeadlessRun, ASecondSignalEndsTheProgramWithoutLeavingTemporaryFiles) {
  TempDir out;
  write_file(out.path() + "/s.txt", std::string("wait 8\nmove ") + kBeepButton + "\ndown\nwait 0.5\nup\nwait 86400\n");
  write_file(out.path() + "/w.wav", "old");
  // Two signals of different kinds, so that the system cannot merge them into one.
  const ShellRun r = run_shell(
      "cd " + out.path() + " && { " + vesk_program() + " -C " + kDesk +
      " --headless --script s.txt --wav w.wav --record r.txt --trace t.txt & pid=$!; "
      "n=0; until grep -qs tone t.txt || [ $n -ge 400 ]; do sleep 0.05; n=$((n+1)); done; "
      "kill -INT $pid; kill -TERM $pid; wait $pid; }");
  EXPECT_EQ(r.status, 143) << r.err;
  EXPECT_EQ(read_file(out.path() + "/w.wav"), "old");
  for (const auto& e : std::filesystem::directory_iterator(out.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
}

// A trace read through a pipe whose reader goes away after the first line: the next write
// fails, and the run says so and still writes its shot, instead of being ended by the signal
// that such a write raises.
TEST(HeadlessRun, ATraceWhoseReaderGoesAwayFailsTheRunWithItsShotWritten) {
  TempDir out;
  const std::string fifo = out.path() + "/trace.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  write_file(out.path() + "/s.txt", "wait 7\n");
  // Not inherited by vesk, or vesk would keep a reader of its own trace.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::thread read_first_line([reader] {
    pollfd p{reader, POLLIN, 0};
    char bytes[64];
    while (::poll(&p, 1, 20000) > 0 && ::read(reader, bytes, sizeof bytes) <= 0) {
    }
    ::close(reader);
  });
  const ShellRun r = run_shell("cd " + out.path() + " && " + vesk_program() + " -C " + kDesk +
                                   " --headless --script s.txt --shot s.png --trace trace.fifo");
  read_first_line.join();
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
  EXPECT_EQ(read_png(out.path() + "/s.png").width, 640);
}

}  // namespace
}  // namespace vesk::test
