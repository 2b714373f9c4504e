#pragma once
// The speaker as a sound device asks for it: samples made a fixed lead behind the machine
// clock, so that a tone started "now" is still ahead of the samples being made and plays whole,
// and the device itself open only while there is something to hear. The device asks on a thread
// of its own; the caller keeps start, stop and fill apart with the device's lock.
#include <cstddef>
#include <cstdint>

#include "host/speaker_wave.h"

namespace vesk {

class SpeakerFeed {
 public:
  explicit SpeakerFeed(int sample_rate);

  void start(double hertz, uint64_t start_us, uint64_t end_us);
  void stop(uint64_t at_us);
  void set_muted(bool muted) { wave_.set_muted(muted); }

  // The device opened (again) for a tone that starts at tone_start_us, and asks for request
  // samples at a time: its first request begins a lead behind the clock, or at the tone's start
  // when opening took longer than the lead, so that no tone loses its beginning.
  void opened(int request_samples, uint64_t tone_start_us);
  // One request of the device at clock now_us.
  void fill(int16_t* out, size_t count, uint64_t now_us);

  // Nothing has sounded for a while and nothing is to come: the device may close.
  bool may_close(uint64_t now_us) const { return now_us >= last_sound_us_ + kCloseAfterSilenceUs; }

  static constexpr double kLeadUs = 40000;     // more than two requests apart
  static constexpr double kResyncUs = 60000;   // a device stalled this long is put right at once
  static constexpr double kSlew = 0.01;        // the share of a small drift taken back per request
  static constexpr double kMostSlewUs = 300;   // at most this a request: tones a few percent short
  static constexpr double kLeadMarginUs = 3000;
  static constexpr uint64_t kCloseAfterSilenceUs = 3000000;

 private:
  SpeakerWave wave_;
  int sample_rate_;
  double min_lead_us_ = 0;
  bool cursor_set_ = false;
  double cursor_us_ = 0;        // the machine time of the next sample the device asks for
  double first_start_us_ = 0;   // the tone the device opened for
  double resync_us_ = kResyncUs;  // a drift beyond this is a stall
  uint64_t last_sound_us_ = 0;  // when the latest tone ends
};

}  // namespace vesk
