// The outputs of a run, common to the window and the headless host.
#include "host/host_base.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include "host/output_file.h"
#include "host/png_file.h"

namespace vesk {

HostBase::HostBase(HostOutputs outputs)
    : outputs_(std::move(outputs)), trace_out_(outputs_.trace_file.empty() ? TraceFile() : TraceFile(outputs_.trace_file)) {
  if (!outputs_.wav_file.empty()) wav_ = std::make_unique<WavWriter>(outputs_.wav_file);
}

HostBase::~HostBase() = default;

void HostBase::connect(const PictureSource& screen, InputSink& input) {
  screen_ = &screen;
  input_ = &input;
}

void HostBase::trace(std::string_view event) {
  std::string line = std::to_string(now_us() / 1000) + " " + std::string(event);
  // Events are few; each is on disk at once, for a reader that follows the run and for a
  // run that is stopped from outside.
  trace_out_.write_line(line);
  trace_lines_.push_back(std::move(line));
}

void HostBase::tone_start(double hertz, uint64_t start_us, uint64_t end_us) {
  if (!tones_.empty() && tones_.back().end_us > start_us) tones_.back().end_us = start_us;
  tones_.push_back({hertz, start_us, end_us});
  if (wav_) wav_->tone_start(hertz, start_us, end_us);
}

void HostBase::tone_stop(uint64_t at_us) {
  if (!tones_.empty() && tones_.back().end_us > at_us) tones_.back().end_us = std::max(at_us, tones_.back().start_us);
  if (wav_) wav_->tone_stop(at_us);
}

void HostBase::save_shot(const std::string& path) const {
  if (screen_) write_png(path, screen_->picture());
}

void HostBase::save_text(const std::string& path) const {
  if (screen_) write_output_file(path, screen_->text_lines());
}

void HostBase::finish() {
  // One output that fails does not cost the others.
  std::exception_ptr failure;
  const auto attempt = [&failure](const std::function<void()>& write) {
    try {
      write();
    } catch (const std::exception&) {
      if (!failure) failure = std::current_exception();
    }
  };
  attempt([this] { trace_out_.close(); });
  if (!outputs_.shot_file.empty()) attempt([this] { save_shot(outputs_.shot_file); });
  if (wav_) attempt([this] { wav_->finish(now_us()); });
  if (screen_) {
    if (screen_->picture().text_screen) {
      const std::string text = screen_->text_lines();
      size_t start = 0;
      while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end > start) {
          std::fwrite(text.data() + start, 1, end - start, stdout);
          std::fputc('\n', stdout);
        }
        start = end + 1;
      }
      std::fflush(stdout);
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vesk
