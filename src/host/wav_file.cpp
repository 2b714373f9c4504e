// Rendering the speaker's tones as samples and writing them as a WAV file.
#include "host/wav_file.h"

#include <cmath>

#include "host/output_file.h"

namespace vesk {
namespace {
constexpr int16_t kAmplitude = 8000;

// Low byte first whatever the host's own order, as RIFF numbers are stored.
void put32(std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF); }
void put16(std::string& s, uint16_t v) { s += char(v & 0xFF); s += char(v >> 8); }
}  // namespace

std::vector<int16_t> speaker_samples(const std::vector<ToneSegment>& tones, uint64_t length_us) {
  const uint64_t count = length_us * kWavSampleRate / 1000000;
  std::vector<int16_t> samples(count, 0);
  for (const auto& t : tones) {
    if (t.hertz <= 0 || t.end_us <= t.start_us) continue;
    // Rounds up to the first sample at or after the start: 100 us is 4.41 samples, so the tone
    // begins at sample 5. The end rounds the same way and is exclusive, so two tones that meet
    // neither overlap nor leave a gap.
    const uint64_t first = (t.start_us * kWavSampleRate + 999999) / 1000000;
    const uint64_t last = std::min<uint64_t>(count, (t.end_us * kWavSampleRate + 999999) / 1000000);
    const double start_s = double(t.start_us) / 1e6;
    for (uint64_t i = first; i < last; ++i) {
      // Counted from the tone's own start, so each tone opens on its high half.
      const double phase = std::fmod((double(i) / kWavSampleRate - start_s) * t.hertz, 1.0);
      samples[i] = phase < 0.5 ? kAmplitude : int16_t(-kAmplitude);
    }
  }
  return samples;
}

void write_wav(const std::string& path, const std::vector<int16_t>& samples) {
  const uint32_t data_bytes = uint32_t(samples.size() * 2);
  std::string h = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  put32(h, 36 + data_bytes);
  h += "WAVEfmt ";
  put32(h, 16); put16(h, 1); put16(h, 1);
  put32(h, kWavSampleRate); put32(h, kWavSampleRate * 2); put16(h, 2); put16(h, 16);
  h += "data";
  put32(h, data_bytes);
  for (int16_t s : samples) put16(h, uint16_t(s));
  write_output_file(path, h);
}

}  // namespace vesk
