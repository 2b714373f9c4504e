#pragma once
// What both hosts share: the trace, the recorded speaker, and the files written at the end.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/trace_file.h"
#include "host/wav_file.h"

namespace vesk {

struct HostOutputs {
  std::string shot_file;   // PNG at the end of the run
  std::string wav_file;    // the speaker over the whole run
  std::string trace_file;  // machine events, one a line
};

class HostBase : public Host {
 public:
  explicit HostBase(HostOutputs outputs);
  ~HostBase() override;
  HostBase(const HostBase&) = delete;
  HostBase& operator=(const HostBase&) = delete;

  void connect(const PictureSource& screen, InputSink& input) override;
  void trace(std::string_view event) override;
  void tone_start(double hertz, uint64_t start_us, uint64_t end_us) override;
  void tone_stop(uint64_t at_us) override;

  // The run is over: writes the shot and the WAV, closes the trace, and when the screen is in
  // text mode puts its non-blank lines on standard output. Every output is tried; then the
  // first failure is thrown (std::runtime_error naming the file).
  virtual void finish();

  void save_shot(const std::string& path) const;
  void save_text(const std::string& path) const;

  const std::vector<std::string>& trace_lines() const { return trace_lines_; }
  const std::vector<ToneSegment>& tones() const { return tones_; }

 protected:
  // The WAV up to the present time, for a host whose clock runs by itself.
  void write_wav_before(uint64_t now_us) {
    if (wav_) wav_->write_before(now_us);
  }

  const PictureSource* screen_ = nullptr;
  InputSink* input_ = nullptr;

 private:
  HostOutputs outputs_;
  TraceFile trace_out_;
  std::unique_ptr<WavWriter> wav_;  // made with the host, written as the tones come
  std::vector<std::string> trace_lines_;
  std::vector<ToneSegment> tones_;
};

}  // namespace vesk
