// Rendering the speaker's tones as samples, a chunk at a time, straight into the WAV file. A
// sample is written once no tone to come can change it: a tone starts, and a stop takes
// effect, only at the machine's present time, so every sample before that time is final.
#include "host/wav_file.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {
constexpr int16_t kAmplitude = 8000;
constexpr size_t kChunkSamples = 32768;

void put32(std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF); }
void put16(std::string& s, uint16_t v) { s += char(v & 0xFF); s += char(v >> 8); }

std::string header(uint64_t data_bytes) {
  std::string h = "RIFF";
  put32(h, uint32_t(36 + data_bytes));
  h += "WAVEfmt ";
  put32(h, 16); put16(h, 1); put16(h, 1);
  put32(h, kWavSampleRate); put32(h, kWavSampleRate * 2); put16(h, 2); put16(h, 16);
  h += "data";
  put32(h, uint32_t(data_bytes));
  return h;
}

// The samples of a moment: the first whose time is at or after it.
uint64_t first_sample_at(uint64_t us) { return (us * kWavSampleRate + 999999) / 1000000; }
// The samples whose time lies wholly before it.
uint64_t samples_before(uint64_t us) { return us * kWavSampleRate / 1000000; }

std::string duration_text(uint64_t samples) {
  const uint64_t s = samples / kWavSampleRate;
  return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min " + std::to_string(s % 60) + " s";
}

}  // namespace

WavWriter::WavWriter(const std::string& path, uint64_t most_data_bytes)
    : path_(path), file_(std::make_unique<OutputFileStream>(path)), most_samples_(most_data_bytes / 2) {
  const std::string h = header(0);  // the sizes are filled in at the end
  file_->write(h.data(), h.size());
}

void WavWriter::keep_failure(const OutputFileError& e) {
  if (failure_.empty()) failure_ = e.what();
}

void WavWriter::write_samples_to(uint64_t end) {
  end = std::min(end, most_samples_);
  while (file_ && failure_.empty() && written_ < end) {
    const uint64_t from = written_, to = std::min(end, from + kChunkSamples);
    std::vector<int16_t>& samples = samples_;
    samples.assign(size_t(to - from), 0);
    for (const ToneSegment& t : tones_) {
      if (t.hertz <= 0 || t.end_us <= t.start_us) continue;
      const uint64_t first = std::max(from, first_sample_at(t.start_us));
      const uint64_t last = std::min(to, first_sample_at(t.end_us));
      const double start_s = double(t.start_us) / 1e6;
      for (uint64_t i = first; i < last; ++i) {
        const double phase = std::fmod((double(i) / kWavSampleRate - start_s) * t.hertz, 1.0);
        samples[size_t(i - from)] = phase < 0.5 ? kAmplitude : int16_t(-kAmplitude);
      }
    }
    chunk_.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
      chunk_[2 * i] = char(uint16_t(samples[i]) & 0xFF);
      chunk_[2 * i + 1] = char(uint16_t(samples[i]) >> 8);
    }
    try {
      file_->write(chunk_.data(), chunk_.size());
    } catch (const OutputFileError& e) {
      keep_failure(e);
    }
    written_ = to;
    // A tone that ends before what is written reaches no later sample; the last one stays,
    // since a tone or a stop to come may shorten it.
    while (tones_.size() > 1 && first_sample_at(tones_.front().end_us) <= written_) tones_.pop_front();
  }
}

void WavWriter::write_to_time(uint64_t at_us) { write_samples_to(samples_before(at_us)); }

void WavWriter::tone_start(double hertz, uint64_t start_us, uint64_t end_us) {
  write_to_time(start_us);
  if (!tones_.empty() && tones_.back().end_us > start_us) tones_.back().end_us = start_us;
  tones_.push_back({hertz, start_us, end_us});
}

void WavWriter::tone_stop(uint64_t at_us) {
  write_to_time(at_us);
  if (!tones_.empty() && tones_.back().end_us > at_us) tones_.back().end_us = std::max(at_us, tones_.back().start_us);
}

void WavWriter::finish(uint64_t length_us) {
  if (!file_) return;  // finished already
  const uint64_t count = samples_before(length_us);
  write_samples_to(count);
  if (failure_.empty()) {
    try {
      const std::string h = header(written_ * 2);
      file_->write_at(0, h.data(), h.size());
      file_->commit();
    } catch (const OutputFileError& e) {
      keep_failure(e);
    }
  }
  file_.reset();
  if (!failure_.empty()) throw OutputFileError(failure_);
  if (count > written_)
    throw OutputFileError(path_ + ": holds only the first " + duration_text(written_) + " of the run's " +
                          duration_text(count) + ", the most that a WAV file's sizes can count (4 GiB)");
}

}  // namespace vesk
