#pragma once
// The speaker recorded as a WAV file: mono, 16-bit, 44,100 Hz, silence between tones.
#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

struct ToneSegment {
  double hertz = 0;
  uint64_t start_us = 0, end_us = 0;
};

constexpr int kWavSampleRate = 44100;

// The samples of a square-wave speaker over [0, length_us).
std::vector<int16_t> speaker_samples(const std::vector<ToneSegment>& tones, uint64_t length_us);
// Throws std::runtime_error naming the file when it cannot be written.
void write_wav(const std::string& path, const std::vector<int16_t>& samples);

}  // namespace vesk
