// The speaker's square wave for the sound device.
#include "host/speaker_wave.h"

#include <algorithm>

namespace vesk {

SpeakerWave::SpeakerWave(int sample_rate)
    : sample_rate_(sample_rate), ramp_step_(1e6 / (kRampUs * sample_rate)) {}

void SpeakerWave::start(double hertz, uint64_t start_us, uint64_t end_us) {
  stop(start_us);
  // A tone that had to wait for the one before starts a moment after it ended, as late as the
  // host woke; the speaker goes straight on instead of fading out and in again.
  if (!tones_.empty() && tones_.back().end_us <= start_us && start_us - tones_.back().end_us < kJoinUs)
    tones_.back().end_us = start_us;
  if (end_us > start_us) tones_.push_back({hertz, start_us, end_us});
}

void SpeakerWave::stop(uint64_t at_us) {
  while (!tones_.empty() && tones_.back().start_us >= at_us) tones_.pop_back();
  if (!tones_.empty() && tones_.back().end_us > at_us) tones_.back().end_us = at_us;
}

const SpeakerWave::Tone* SpeakerWave::tone_at(double t) {
  while (!tones_.empty() && double(tones_.front().end_us) <= t) tones_.pop_front();
  if (tones_.empty() || double(tones_.front().start_us) > t) return nullptr;
  return &tones_.front();
}

void SpeakerWave::render(int16_t* out, size_t count, double at_us) {
  const double us_per_sample = 1e6 / sample_rate_;
  const double nyquist = sample_rate_ / 2.0;
  for (size_t i = 0; i < count; ++i) {
    const Tone* tone = tone_at(at_us + double(i) * us_per_sample);
    // A tone the device cannot carry (above half the sample rate) stays silent rather than
    // folding back as a false lower pitch.
    const bool sounding = tone && tone->hertz > 0 && tone->hertz < nyquist && !muted_;
    if (sounding) hertz_ = tone->hertz;
    gain_ = sounding ? std::min(1.0, gain_ + ramp_step_) : std::max(0.0, gain_ - ramp_step_);
    if (gain_ == 0) {
      out[i] = 0;
      continue;
    }
    phase_ += hertz_ / sample_rate_;
    phase_ -= double(int(phase_));
    const double level = phase_ < 0.5 ? 1.0 : -1.0;
    out[i] = int16_t(level * gain_ * kAmplitude);
  }
}

}  // namespace vesk
