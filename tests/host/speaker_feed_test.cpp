// The sound device's feed: tones heard a fixed lead after their machine time, also the first one
// after the device was closed for silence, and the device let go only after a while of silence.
#include "host/speaker_feed.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesk {
namespace {

constexpr int kRate = 44100;
constexpr int kRequest = 512;
constexpr double kRequestUs = kRequest * 1e6 / kRate;

// When the samples of one device session that are not silent are heard: a device that asks for
// a buffer at clock t plays it from t on, one sample every 1/kRate s.
struct Heard {
  double first_us = -1, last_us = -1;
};

Heard run_device(SpeakerFeed& feed, double first_request_us, double until_us) {
  Heard h;
  std::vector<int16_t> buffer(kRequest);
  for (double t = first_request_us; t < until_us; t += kRequestUs) {
    feed.fill(buffer.data(), buffer.size(), uint64_t(t));
    for (size_t i = 0; i < buffer.size(); ++i) {
      if (buffer[i] == 0) continue;
      const double at = t + double(i) * 1e6 / kRate;
      if (h.first_us < 0) h.first_us = at;
      h.last_us = at;
    }
  }
  return h;
}

TEST(SpeakerFeed, TheFirstToneAfterALongSilenceIsHeardAtTheLeadAndWhole) {
  SpeakerFeed feed(kRate);
  feed.opened(kRequest, 0);
  feed.start(1000, 500000, 600000);  // a beep at half a second, 100 ms long
  const Heard boot = run_device(feed, 0, 1000000);
  EXPECT_NEAR(boot.first_us - 500000, SpeakerFeed::kLeadUs, 100);
  // The fade-out at the tone's end is heard too.
  EXPECT_NEAR(boot.last_us - boot.first_us, 100000 + SpeakerWave::kRampUs, 100);

  EXPECT_FALSE(feed.may_close(600000 + SpeakerFeed::kCloseAfterSilenceUs - 1));
  EXPECT_TRUE(feed.may_close(600000 + SpeakerFeed::kCloseAfterSilenceUs));

  // A minute later the device, closed meanwhile, opens again for the next tone. Opening takes
  // 15 ms (less than the lead): the tone is heard at the same lead as with a device open all
  // along, from its first sample to its last.
  const uint64_t tone_us = 60000000;
  feed.start(1000, tone_us, tone_us + 200000);
  EXPECT_FALSE(feed.may_close(tone_us + 100000)) << "a tone that sounds keeps the device";
  feed.opened(kRequest, tone_us);
  const Heard later = run_device(feed, tone_us + 15000, tone_us + 1000000);
  EXPECT_NEAR(later.first_us - double(tone_us), SpeakerFeed::kLeadUs, 100);
  EXPECT_NEAR(later.last_us - later.first_us, 200000 + SpeakerWave::kRampUs, 100);
}

TEST(SpeakerFeed, ADeviceSlowerToOpenThanTheLeadStillPlaysTheWholeTone) {
  SpeakerFeed feed(kRate);
  const uint64_t tone_us = 60000000;
  feed.start(1000, tone_us, tone_us + 200000);
  feed.opened(kRequest, tone_us);
  const Heard h = run_device(feed, tone_us + 150000, tone_us + 2000000);
  EXPECT_NEAR(h.first_us - double(tone_us), 150000, 100) << "heard as soon as the device plays";
  // The device catches up a little at each request: the tone is a few percent short, no more.
  EXPECT_NEAR(h.last_us - h.first_us, 200000 + SpeakerWave::kRampUs, 200000 * 0.03);

  // Once caught up, a tone is heard at the lead again.
  feed.start(1000, tone_us + 8000000, tone_us + 8100000);
  const Heard next = run_device(feed, tone_us + 2000000 + kRequestUs, tone_us + 9000000);
  EXPECT_NEAR(next.first_us - double(tone_us + 8000000), SpeakerFeed::kLeadUs, 1000);
}

}  // namespace
}  // namespace vesk
