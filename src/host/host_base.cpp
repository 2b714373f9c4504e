// The outputs of a run, common to the window and the headless host.
#include "host/host_base.h"

#include <stdexcept>

#include "host/picture_image.h"
#include "host/png_file.h"

namespace vesk {

HostBase::HostBase(HostOutputs outputs) : outputs_(std::move(outputs)) {
  if (!outputs_.trace_file.empty()) {
    trace_out_ = std::fopen(outputs_.trace_file.c_str(), "w");
    if (!trace_out_) throw std::runtime_error(outputs_.trace_file + ": cannot be written");
  }
}

HostBase::~HostBase() {
  if (trace_out_) std::fclose(trace_out_);
}

void HostBase::connect(const PictureSource& screen, InputSink& input) {
  screen_ = &screen;
  input_ = &input;
}

void HostBase::trace(std::string_view event) {
  std::string line = std::to_string(now_us() / 1000) + " " + std::string(event);
  if (trace_out_) {
    std::fputs(line.c_str(), trace_out_);
    std::fputc('\n', trace_out_);
    // Events are few; each is on disk at once, for a reader that follows the run and for a
    // run that is stopped from outside.
    std::fflush(trace_out_);
  }
  trace_lines_.push_back(std::move(line));
}

void HostBase::tone_start(double hertz, uint64_t start_us, uint64_t end_us) {
  if (!tones_.empty() && tones_.back().end_us > start_us) tones_.back().end_us = start_us;
  tones_.push_back({hertz, start_us, end_us});
}

void HostBase::tone_stop(uint64_t at_us) {
  if (!tones_.empty() && tones_.back().end_us > at_us) tones_.back().end_us = std::max(at_us, tones_.back().start_us);
}

void HostBase::save_shot(const std::string& path) const {
  if (screen_) write_png(path, render_picture(screen_->picture()));
}

void HostBase::save_text(const std::string& path) const {
  if (!screen_) return;
  const std::string text = text_grid_lines(screen_->picture());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error(path + ": cannot be written");
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error(path + ": cannot be written");
}

void HostBase::finish() {
  if (trace_out_) {
    std::fclose(trace_out_);
    trace_out_ = nullptr;
  }
  if (!outputs_.shot_file.empty()) save_shot(outputs_.shot_file);
  if (!outputs_.wav_file.empty()) write_wav(outputs_.wav_file, speaker_samples(tones_, now_us()));
  if (screen_) {
    const Picture p = screen_->picture();
    if (p.mode == 0) {
      const std::string text = text_grid_lines(p);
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
}

}  // namespace vesk
