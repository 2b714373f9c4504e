#pragma once
// A host in front of the real one, for what watches a run without changing it: the session
// recorder sees each consult, wait and input the machine receives, the movie each picture as
// the clock moves. Everything else passes straight through.
#include <memory>
#include <string>

#include "host/host.h"
#include "host/movie_writer.h"
#include "host/session_recorder.h"

namespace vesk {

// What watches a run: empty names watch nothing.
struct WatchFiles {
  std::string record_file;  // the session as an input script
  std::string movie_file;   // the run as an animated GIF
  bool empty() const { return record_file.empty() && movie_file.empty(); }
};

class HostTap : public Host, private InputSink {
 public:
  HostTap(Host& host, WatchFiles files);

  void connect(const PictureSource& screen, InputSink& input) override;
  uint64_t now_us() const override { return host_.now_us(); }
  void consult(Consult what) override;
  bool wait_until(uint64_t until_us, WaitEnd end) override;
  void tone_start(double hertz, uint64_t start_us, uint64_t end_us) override;
  void tone_stop(uint64_t at_us) override { host_.tone_stop(at_us); }
  void trace(std::string_view event) override;

  // The run is over: writes the recording and the movie through the safe output writer.
  // Throws std::runtime_error naming a file that cannot be written, after trying both.
  void finish(SessionEnd end);

 private:
  PcKey key_of_usage(int usage, bool num_lock) const override { return machine_->key_of_usage(usage, num_lock); }
  PcKey key_of_char(char c) const override { return machine_->key_of_char(c); }
  void mouse_position_at(int x, int y, int picture_width, int picture_height, int& mouse_x,
                         int& mouse_y) const override {
    machine_->mouse_position_at(x, y, picture_width, picture_height, mouse_x, mouse_y);
  }
  void key_down(uint8_t scan_code, bool with_shift) override;
  void key_up(uint8_t scan_code) override;
  void mouse_move(int x, int y) override;
  void mouse_button(MouseButton button, bool down) override;
  void mouse_position(int& x, int& y) const override { machine_->mouse_position(x, y); }
  void film(bool pass_boundary = false);

  Host& host_;
  WatchFiles files_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::unique_ptr<MovieWriter> movie_;
  const PictureSource* screen_ = nullptr;
  InputSink* machine_ = nullptr;
};

}  // namespace vesk
