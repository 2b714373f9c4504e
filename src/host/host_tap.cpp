// Passing the machine's calls to the real host while the recorder and the movie look on.
#include "host/host_tap.h"

#include <stdexcept>

#include "host/output_file.h"

namespace vesk {

// Stands between the machine and the real host and passes calls both ways, telling the recorder
// and the movie on the way. The machine's calls go on to the host; the host's input comes back
// through the private sink side and on to the machine. Connecting must come before any input,
// since the machine's sink is null until then. Either watcher may be absent, so each use tests for
// it.
HostTap::HostTap(Host& host, WatchFiles files) : host_(host), files_(std::move(files)) {
  if (!files_.movie_file.empty()) movie_ = std::make_unique<MovieWriter>();
}

void HostTap::connect(const PictureSource& screen, InputSink& input) {
  screen_ = &screen;
  machine_ = &input;
  // Made here and not in the constructor because it needs the machine's sink.
  if (!files_.record_file.empty()) recorder_ = std::make_unique<SessionRecorder>(input);
  // The host's input, live or scripted, reaches the machine through the recorder.
  host_.connect(screen, *this);
}

void HostTap::film(bool pass_boundary) {
  if (movie_ && screen_) movie_->look(screen_->picture(), host_.now_us(), pass_boundary);
}

void HostTap::consult(Consult what) {
  // Input the host delivers during its consult lands between these two calls. If the host throws
  // HostEnd, the closing call and the filming are skipped.
  if (recorder_) recorder_->consult_begins(what);
  host_.consult(what);
  if (recorder_) recorder_->consult_ends(what, host_.now_us());
  // What was drawn before this consult, at the clock it moved to: what a shot here shows.
  film(what == Consult::kMouseStatus);
}

bool HostTap::wait_until(uint64_t until_us, WaitEnd end) {
  // Filmed before the host moves its clock, so the picture is stamped with the time the wait
  // began.
  film();
  if (recorder_) recorder_->wait_begins(host_.now_us(), until_us);
  const bool by_key = host_.wait_until(until_us, end);
  if (recorder_) recorder_->wait_ends(host_.now_us(), by_key);
  return by_key;
}

void HostTap::tone_start(double hertz, uint64_t start_us, uint64_t end_us) {
  if (recorder_) recorder_->tone_started(end_us, host_.now_us());
  host_.tone_start(hertz, start_us, end_us);
}

void HostTap::trace(std::string_view event) {
  if (recorder_) recorder_->traced(host_.now_us());
  host_.trace(event);
}

void HostTap::key_down(uint8_t scan_code, bool with_shift) {
  if (recorder_) recorder_->key_down(scan_code, with_shift, host_.now_us());
  if (movie_) movie_->input();
  machine_->key_down(scan_code, with_shift);
}

void HostTap::key_up(uint8_t scan_code) {
  if (recorder_) recorder_->key_up(scan_code, host_.now_us());
  if (movie_) movie_->input();
  machine_->key_up(scan_code);
}

// Unlike keys and buttons, a bare movement is not reported to the movie as input.
void HostTap::mouse_move(int x, int y) {
  if (recorder_) recorder_->mouse_move(x, y, host_.now_us());
  machine_->mouse_move(x, y);
}

void HostTap::mouse_button(MouseButton button, bool down) {
  if (recorder_) recorder_->mouse_button(button, down, host_.now_us());
  if (movie_) movie_->input();
  machine_->mouse_button(button, down);
}

void HostTap::finish(SessionEnd end) {
  std::string failure;
  if (recorder_) {
    try {
      write_output_file(files_.record_file, recorder_->finish(end, host_.now_us()));
    } catch (const std::exception& e) {
      // Held back so that the movie is still written; if both fail, this message is the one
      // thrown.
      failure = e.what();
    }
  }
  if (movie_) {
    try {
      // Takes in whatever was drawn since the last consult or wait.
      film();
      write_output_file(files_.movie_file, movie_->finish());
    } catch (const std::exception& e) {
      if (failure.empty()) failure = e.what();
    }
  }
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace vesk
