#pragma once
// The speaker as the sound device plays it: a square wave per tone, with a short ramp where a
// tone starts and stops so that its edges do not click. Tones are given in machine time and
// played when the output reaches that time; the phase runs on across tones.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace vesk {

class SpeakerWave {
 public:
  explicit SpeakerWave(int sample_rate);

  // A tone from start_us to end_us; it cuts short the tone before it, as the speaker's
  // single timer does.
  void start(double hertz, uint64_t start_us, uint64_t end_us);
  void stop(uint64_t at_us);
  void set_muted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  // Fills out with count samples, the first one at machine time at_us.
  void render(int16_t* out, size_t count, double at_us);

  static constexpr int16_t kAmplitude = 6000;
  static constexpr double kRampUs = 2000;  // the fade at each edge of a tone
  static constexpr uint64_t kJoinUs = 3000;  // a shorter gap between two tones is no gap

 private:
  struct Tone {
    double hertz;
    uint64_t start_us, end_us;
  };
  const Tone* tone_at(double t);

  int sample_rate_;
  double ramp_step_;  // the gain change per sample
  std::deque<Tone> tones_;
  bool muted_ = false;
  double gain_ = 0;   // 0 silent to 1 full, moving by ramp_step_ a sample
  double phase_ = 0;  // 0 to 1 through one period
  double hertz_ = 0;  // the frequency sounding, kept through the fade-out
};

}  // namespace vesk
