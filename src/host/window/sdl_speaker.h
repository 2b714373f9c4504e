#pragma once
// The PC speaker on the SDL sound device. The device is open only while there is something to
// hear: it closes after a while of silence, so that an idle desktop has no sound thread waking,
// and opens again for the next tone. Without a sound device the PC is silent, and says so once.
#include <cstdint>

#include "host/run_clock.h"
#include "host/speaker_feed.h"

namespace vesk {

class SdlSpeaker {
 public:
  explicit SdlSpeaker(const RunClock& clock);
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void start(double hertz, uint64_t start_us, uint64_t end_us);
  void stop(uint64_t at_us);
  void set_muted(bool muted);
  bool muted() const { return muted_; }
  // Looked at now and then: closes the device once the speaker has been silent for a while.
  void close_when_silent();

 private:
  bool open(uint64_t tone_start_us);
  void close();
  static void fill(void* self, uint8_t* stream, int bytes);

  const RunClock& clock_;
  SpeakerFeed feed_;
  uint32_t device_ = 0;
  bool silent_ = false;  // there is no sound device: the run is silent
  bool muted_ = false;
};

}  // namespace vesk
