// The movie of a headless run, decoded by giflib and its frames laid one over the other: at the
// time of each of the script's shots it shows what the shot shows, stretched to 640x480 as the
// window shows it.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>

#include "host/png_file.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

using Rgb = std::array<uint8_t, 3>;
constexpr int kWidth = 640, kHeight = 480;

struct Movie {
  std::vector<std::vector<Rgb>> frames;  // each frame composed over the ones before
  std::vector<long> start_ms;            // when each frame begins to show
  std::vector<int> colours;              // the size of each frame's colour table
  int partial_frames = 0;                // frames smaller than the whole picture
};

Movie read_movie(const std::string& path) {
  Movie movie;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return movie;
  if (DGifSlurp(gif) != GIF_OK || gif->SWidth != kWidth || gif->SHeight != kHeight) {
    DGifCloseFile(gif, &error);
    return movie;
  }
  std::vector<Rgb> canvas(size_t(kWidth) * kHeight, Rgb{0, 0, 0});
  long at_cs = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    movie.colours.push_back(map ? map->ColorCount : 0);
    if (d.Width < kWidth || d.Height < kHeight) ++movie.partial_frames;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType& c = map->Colors[image.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)]];
        canvas[size_t(d.Top + y) * kWidth + size_t(d.Left + x)] = {c.Red, c.Green, c.Blue};
      }
    }
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    movie.frames.push_back(canvas);
    movie.start_ms.push_back(at_cs * 10);
    at_cs += gcb.DelayTime;
  }
  DGifCloseFile(gif, &error);
  return movie;
}

// The shot as the movie shows it: each of its pixels stretched to 640x480, in its colours.
std::vector<Rgb> stretched(const IndexedImage& shot) {
  std::vector<Rgb> out(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      out[size_t(y) * kWidth + size_t(x)] = shot.palette[shot.at(x * shot.width / kWidth, y * shot.height / kHeight)];
  return out;
}

const std::vector<Rgb>& frame_at(const Movie& movie, long ms) {
  size_t k = 0;
  while (k + 1 < movie.frames.size() && movie.start_ms[k + 1] <= ms) ++k;
  return movie.frames[k];
}

TEST(Movie, ItsFramesShowWhatTheShotsShowAtTheirTimes) {
  TempDir out;
  // The boot picture (mode 13), a progress line, the desktop, the Beep button held, the
  // shutdown box after a press on the exit icon, the text screen at the end.
  write_file(out.path() + "/s.txt",
             "wait 1\nshot 1000.png\nwait 3\nshot 4000.png\nwait 2\nshot 6000.png\nmove 60 182\ndown\nwait 0.3\n"
             "shot 6300.png\nup\nwait 0.5\nmove 170 466\ndown\nwait 0.3\nshot 7100.png\nup\nwait 2\n");
  const ShellRun r = run_shell("cd " + out.path() + " && " + vesk_program() + " -C " + std::string(VESK_DESK_DIR) +
                                   " --headless --date 03-07-2000 --script s.txt --movie m.gif --shot end.png");
  ASSERT_EQ(r.status, 0) << r.err;
  const Movie movie = read_movie(out.path() + "/m.gif");
  ASSERT_GE(movie.frames.size(), 8u);
  for (const long ms : {1000, 4000, 6000, 6300, 7100}) {
    const IndexedImage shot = read_png(out.path() + "/" + std::to_string(ms) + ".png");
    const auto& got = frame_at(movie, ms);
    const auto want = stretched(shot);
    size_t first = 0;
    while (first < got.size() && got[first] == want[first]) ++first;
    std::string times;
    for (long t : movie.start_ms) times += std::to_string(t) + " ";
    EXPECT_TRUE(got == want) << "at " << ms << " ms; first differing pixel " << first % kWidth << "," << first / kWidth << " frames at " << times;
  }
  EXPECT_TRUE(movie.frames.back() == stretched(read_png(out.path() + "/end.png")));
  // The screen's own colours, and most frames only the part that changed.
  for (int colours : movie.colours) EXPECT_TRUE(colours == 16 || colours == 256) << colours;
  EXPECT_GE(movie.partial_frames, int(movie.frames.size()) / 2);
}

// A quick press is no state lost: the welcome window's button held, as a long press shows it,
// appears in a frame of its own for each press, however soon the release comes. Without its
// Beep the button waits for no tone, so a press of 2 ms shows for 2 ms of the run.
TEST(Movie, EveryQuickPressShowsItsPressedButtonInAFrameOfItsOwn) {
  TestDesk desk;
  desk.copy_default_desk();
  std::string welcome = desk.read("win\\welcome.win");
  const std::string beep = "\"Controldown 01,Beep\"\r\n";
  ASSERT_NE(welcome.find(beep), std::string::npos);
  welcome.erase(welcome.find(beep), beep.size());
  desk.write("win\\welcome.win", welcome);
  TempDir out;
  const std::string run = "cd " + out.path() + " && " + vesk_program() + " -C " + desk.dir() +
                          " --headless --date 03-07-2000 --script ";
  write_file(out.path() + "/held.txt", "wait 6\nmove 60 182\ndown\nwait 0.3\nshot held.png\nup\nwait 0.5\nshot up.png\n");
  ASSERT_EQ(run_shell(run + "held.txt").status, 0);
  const std::vector<Rgb> held = stretched(read_png(out.path() + "/held.png"));
  const std::vector<Rgb> released = stretched(read_png(out.path() + "/up.png"));
  std::vector<size_t> button;  // the pixels in which the pressed button differs
  for (size_t i = 0; i < held.size(); ++i)
    if (held[i] != released[i]) button.push_back(i);
  ASSERT_FALSE(button.empty());
  const auto looks_like = [&button](const std::vector<Rgb>& frame, const std::vector<Rgb>& want) {
    for (size_t i : button)
      if (frame[i] != want[i]) return false;
    return true;
  };
  struct Case { const char* name; std::string clicks; int presses; };
  const std::string click_5ms = "down\nwait 0.002\nup\nwait 0.003\n";
  const Case cases[] = {{"three clicks 5 ms apart", click_5ms + click_5ms + click_5ms, 3},
                        {"one click of 2 ms", "down\nwait 0.002\nup\n", 1},
                        {"one click of two passes", "click 60 182\n", 1}};
  for (const Case& c : cases) {
    // A click inside the window first gives it the focus: a button is held only then.
    write_file(out.path() + "/s.txt", "wait 6\nclick 200 100\nwait 0.5\nmove 60 182\n" + c.clicks + "wait 1\n");
    const ShellRun r = run_shell(run + "s.txt --movie m.gif");
    ASSERT_EQ(r.status, 0) << r.err;
    const Movie movie = read_movie(out.path() + "/m.gif");
    int presses = 0, releases = 0;
    bool was_pressed = false;
    for (const auto& frame : movie.frames) {
      const bool pressed = looks_like(frame, held);
      if (pressed && !was_pressed) ++presses;
      if (!pressed && was_pressed && looks_like(frame, released)) ++releases;
      was_pressed = pressed;
    }
    EXPECT_EQ(presses, c.presses) << c.name;
    EXPECT_EQ(releases, c.presses) << c.name;
    EXPECT_TRUE(looks_like(movie.frames.back(), released)) << c.name;
  }
}

}  // namespace
}  // namespace vesk::test
