#pragma once
// The PC speaker on the SDL sound device. Without a sound device it stays silent.
#include <cstdint>

#include "host/run_clock.h"
#include "host/speaker_wave.h"

namespace vesk {

class SdlSpeaker {
 public:
  explicit SdlSpeaker(const RunClock& clock);
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  bool has_device() const { return device_ != 0; }
  void start(double hertz, uint64_t start_us, uint64_t end_us);
  void stop(uint64_t at_us);
  void set_muted(bool muted);
  bool muted() const { return muted_; }

 private:
  static void fill(void* self, uint8_t* stream, int bytes);
  void fill_samples(int16_t* out, int count);

  const RunClock& clock_;
  SpeakerWave wave_;
  uint32_t device_ = 0;
  int sample_rate_ = 0;
  bool muted_ = false;
  bool cursor_set_ = false;
  double cursor_us_ = 0;  // the machine time of the next sample the device asks for
  double min_lead_us_ = 0;
};

}  // namespace vesk
