// The speaker on the sound device: tones at their times, without clicks at their edges.
#include "host/speaker_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vesk {
namespace {

constexpr int kRate = 44100;
constexpr int kAmp = SpeakerWave::kAmplitude;

// Samples from time 0 for ms milliseconds.
std::vector<int16_t> render_ms(SpeakerWave& wave, int ms) {
  std::vector<int16_t> out(size_t(kRate) * size_t(ms) / 1000);
  wave.render(out.data(), out.size(), 0);
  return out;
}

size_t at_ms(double ms) { return size_t(ms * kRate / 1000); }

int loudest(const std::vector<int16_t>& s, size_t from, size_t to) {
  int most = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) most = std::max(most, std::abs(int(s[i])));
  return most;
}

int sign_changes(const std::vector<int16_t>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i] > 0) != (s[i - 1] > 0);
  return n;
}

TEST(SpeakerWave, AToneSoundsAtItsPitchBetweenItsTimesAndFadesInAndOut) {
  SpeakerWave wave(kRate);
  wave.start(1000, 10000, 60000);  // 10 ms to 60 ms
  const auto s = render_ms(wave, 100);
  EXPECT_EQ(loudest(s, 0, at_ms(10)), 0);
  EXPECT_EQ(loudest(s, at_ms(20), at_ms(50)), kAmp);
  EXPECT_NEAR(sign_changes(s, at_ms(20), at_ms(50)), 60, 1);  // 1000 Hz: two a millisecond
  EXPECT_EQ(loudest(s, at_ms(63), s.size()), 0);
}

TEST(SpeakerWave, EdgesRampInsteadOfJumping) {
  // From silence to full level and back takes the ramp: no sample leaps from 0 to the full
  // amplitude at a tone's start or end, which is the click.
  SpeakerWave wave(kRate);
  wave.start(440, 5000, 30000);
  wave.start(880, 30000, 50000);  // straight on at another pitch: the level stays up
  const auto s = render_ms(wave, 70);
  const double step = kAmp * 1e6 / (SpeakerWave::kRampUs * kRate);
  const size_t start = at_ms(5), end = at_ms(50);
  for (size_t i = start; i < start + at_ms(SpeakerWave::kRampUs / 1000); ++i)
    ASSERT_LE(std::abs(int(s[i])), (double(i - start) + 1) * step + 1) << "sample " << i;
  for (size_t i = end; i < s.size(); ++i)
    ASSERT_LE(std::abs(int(s[i])), std::max(0.0, kAmp - double(i - end) * step) + 1) << "sample " << i;
  EXPECT_EQ(loudest(s, at_ms(29), at_ms(31)), kAmp);
}

TEST(SpeakerWave, AToneThatWaitedForTheOneBeforeGoesStraightOnButAPauseIsHeard) {
  SpeakerWave wave(kRate);
  wave.start(1000, 0, 20000);
  wave.start(1000, 21000, 40000);  // the host woke a millisecond late
  wave.start(1000, 50000, 70000);  // a real pause of 10 ms
  const auto s = render_ms(wave, 80);
  EXPECT_EQ(loudest(s, at_ms(19.5), at_ms(22)), kAmp);
  EXPECT_EQ(loudest(s, at_ms(43), at_ms(49.5)), 0);
}

TEST(SpeakerWave, StopMuteAndPitchesBeyondTheDeviceAreSilent) {
  SpeakerWave stopped(kRate);
  stopped.start(1000, 0, 100000);
  stopped.stop(20000);
  EXPECT_EQ(loudest(render_ms(stopped, 100), at_ms(23), at_ms(100)), 0);

  SpeakerWave muted(kRate);
  muted.start(1000, 0, 100000);
  muted.set_muted(true);
  EXPECT_EQ(loudest(render_ms(muted, 100), at_ms(3), at_ms(100)), 0);

  SpeakerWave high(kRate);
  high.start(32767, 0, 100000);  // above half the sample rate it would fold back as a false pitch
  EXPECT_EQ(loudest(render_ms(high, 50), 0, at_ms(50)), 0);

  SpeakerWave zero(kRate);
  zero.start(0, 0, 100000);
  EXPECT_EQ(loudest(render_ms(zero, 50), 0, at_ms(50)), 0);
}

TEST(SpeakerWave, ABufferAtATimeGivesTheSameSamplesAsOneLongRender) {
  SpeakerWave whole(kRate), pieces(kRate);
  for (SpeakerWave* w : {&whole, &pieces}) {
    w->start(523.25, 3000, 40000);
    w->start(659.25, 40000, 80000);
  }
  const auto expected = render_ms(whole, 100);
  std::vector<int16_t> got(expected.size());
  const size_t chunk = 512;
  for (size_t i = 0; i < got.size(); i += chunk) {
    const size_t n = std::min(chunk, got.size() - i);
    pieces.render(got.data() + i, n, double(i) * 1e6 / kRate);
  }
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace vesk
