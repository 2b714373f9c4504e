#pragma once
// The run as an animated GIF: one frame for each change that shows, held until the next, with
// the delay the clock counted (real in the window, virtual headless), each frame in the screen's
// own colours (mode 12's 16, mode 13's 256, the 16 text colours) and storing only the rectangle
// that changed. Every mode fills the same 640x480 picture, stretched as the window shows it
// (mode 13 two pixels wide and 2.4 rows high, the 640x400 text screen 1.2 rows high). Like the
// PNG, it shows neither the mouse pointer nor the text cursor. Frames are compressed as they
// come, so a long session costs only what the file will.
// Changes closer than the shortest frame are shown as one, the later winning, except the answer
// to a press or release of a key or a button: each picture the screen shows at the end of a pass
// of the main loop (when the machine next asks for the mouse status), from the press until the
// screen stands still for a whole pass, gets a frame of its own, held at least the shortest
// frame, so that a quick click still shows its pressed button. Where that holds a picture longer
// than the run did, the frames after it start later, until a pause of the run gives the time
// back; the movie may end a little later than the run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/display_layout.h"
#include "host/host.h"

struct GifFileType;

namespace vesk {

class MovieWriter {
 public:
  static constexpr int kWidth = kViewWidth, kHeight = kViewHeight;
  // Browsers show a GIF frame of 0 or 10 ms for 100 ms: changes closer than this are shown as one.
  static constexpr uint64_t kShortestFrameUs = 20000;
  static constexpr uint64_t kLastFrameUs = 2000000;  // the end stays this long before the loop

  MovieWriter();
  ~MovieWriter();
  MovieWriter(const MovieWriter&) = delete;
  MovieWriter& operator=(const MovieWriter&) = delete;

  // The screen at the machine's clock now_us; cheap when nothing changed since the last look.
  // pass_boundary: the machine is about to answer a mouse status query, between two passes.
  void look(const Picture& picture, uint64_t now_us, bool pass_boundary = false);
  // A key or a button went down or up: the picture that answers it will get its own frame.
  void input();
  // The run is over: the last frame, held; returns the GIF file's bytes.
  std::string finish();

  struct Canvas {
    std::vector<uint8_t> indices;  // kWidth * kHeight
    std::vector<Rgb> palette;
  };
  // The picture as the movie shows it.
  static Canvas canvas_of(const Picture& picture);

 private:
  void write_frame(const Canvas& frame, uint64_t delay_cs);

  std::string bytes_;
  GifFileType* gif_ = nullptr;
  bool looked_ = false;
  uint64_t looked_generation_ = 0;  // the screen's generation at the latest look
  bool has_pending_ = false;
  Canvas pending_;               // the latest change, shown from pending_cs_ on
  uint64_t pending_cs_ = 0;      // in hundredths of a second since the start of the run
  bool pending_kept_ = false;    // it answers an input: no later picture takes its place
  // The passes: how many boundaries were seen, the screen's generation at the latest one, and
  // the first boundary after the latest input that has no answer yet.
  uint64_t boundaries_ = 0;
  uint64_t boundary_generation_ = 0;
  bool answer_due_ = false;
  uint64_t answer_from_ = 0;
  bool has_shown_ = false;
  Canvas shown_;                 // what a viewer shows after the frames written so far
};

}  // namespace vesk
