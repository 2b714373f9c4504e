// Feeding the sound device: the sample cursor behind the clock and when the device is needed.
// The sample count keeps the time between requests; the small drift of a sound card's own
// crystal is drawn back a little at each request, too little to hear, and a large one (a stalled
// device) is put right at once.
#include "host/speaker_feed.h"

#include <algorithm>
#include <cmath>

namespace vesk {

SpeakerFeed::SpeakerFeed(int sample_rate) : wave_(sample_rate), sample_rate_(sample_rate) {}

void SpeakerFeed::start(double hertz, uint64_t start_us, uint64_t end_us) {
  wave_.start(hertz, start_us, end_us);
  last_sound_us_ = std::max(start_us, end_us);
}

void SpeakerFeed::stop(uint64_t at_us) {
  wave_.stop(at_us);
  last_sound_us_ = std::min(last_sound_us_, at_us);
}

void SpeakerFeed::opened(int request_samples, uint64_t tone_start_us) {
  min_lead_us_ = request_samples * 1e6 / sample_rate_ + kLeadMarginUs;
  cursor_set_ = false;
  first_start_us_ = double(tone_start_us);
}

void SpeakerFeed::fill(int16_t* out, size_t count, uint64_t now_us) {
  const double now = double(now_us);
  const double due = now - kLeadUs;
  if (!cursor_set_) {
    // A device that took longer than the lead to open begins at the tone it opened for; the
    // delay that leaves is drawn back like a drift, not cut off as a stall.
    cursor_us_ = std::min(due, first_start_us_);
    resync_us_ = kResyncUs + (due - cursor_us_);
    cursor_set_ = true;
  } else if (std::fabs(due - cursor_us_) > resync_us_) {
    cursor_us_ = due;
    resync_us_ = kResyncUs;
  } else {
    cursor_us_ += std::clamp((due - cursor_us_) * kSlew, -kMostSlewUs, kMostSlewUs);
    resync_us_ = std::max(kResyncUs, std::min(resync_us_, std::fabs(due - cursor_us_) + kResyncUs));
  }
  // Never nearer the clock than one request: a tone the machine starts while this buffer is
  // being made is still ahead of its last sample.
  cursor_us_ = std::min(cursor_us_, now - min_lead_us_);
  wave_.render(out, count, cursor_us_);
  cursor_us_ += double(count) * 1e6 / sample_rate_;
}

}  // namespace vesk
