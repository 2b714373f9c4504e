#pragma once
// The speaker recorded as a WAV file: mono, 16-bit, 44,100 Hz, silence between tones. The file
// is written while the run goes, so that its memory stays small however long the run is.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/output_file.h"

namespace vesk {

struct ToneSegment {
  double hertz = 0;
  uint64_t start_us = 0, end_us = 0;
};

constexpr int kWavSampleRate = 44100;
// The most sample bytes a WAV file can hold: its RIFF sizes are 32 bits and count the 36 bytes
// of the header behind the first size as well (about 13 h 31 min at 44,100 Hz).
constexpr uint64_t kMostWavDataBytes = (0xFFFFFFFFull - 36) & ~1ull;

class WavWriter {
 public:
  // Begins the file beside PATH (OutputFileStream); throws OutputFileError when it cannot.
  // most_data_bytes is the format's limit; a test may give a smaller one.
  explicit WavWriter(const std::string& path, uint64_t most_data_bytes = kMostWavDataBytes);

  // The speaker's tones as the host is given them, at the machine's present time: a tone cuts
  // short the one before it, a stop cuts short the tone sounding. What lies before that time is
  // written. A failed write is kept for finish(); the run goes on.
  void tone_start(double hertz, uint64_t start_us, uint64_t end_us);
  void tone_stop(uint64_t at_us);
  // Writes what lies before the present time at_us (no tone to come can change it), so that a
  // host with a person at it writes a little at a time rather than a long silence at once.
  void write_before(uint64_t at_us) { write_to_time(at_us); }

  // The run ended at length_us: writes the rest, fills in the sizes and puts the file in place.
  // Throws OutputFileError naming the file when a write failed (nothing is put in place), or
  // when the run was longer than a WAV file can hold: the file then ends cleanly at the limit.
  void finish(uint64_t length_us);

 private:
  void write_samples_to(uint64_t end);  // writes samples [written_, end), within the limit
  void write_to_time(uint64_t at_us);   // every sample before at_us, kept from change now
  void keep_failure(const OutputFileError& e);

  std::string path_;
  std::unique_ptr<OutputFileStream> file_;
  std::deque<ToneSegment> tones_;  // those that may still reach a sample not yet written
  uint64_t written_ = 0;           // samples in the file
  uint64_t most_samples_;
  std::string failure_;            // the first failed write
  // A chunk's samples and their bytes, kept from one write to the next: a window host writes a
  // few milliseconds at a time.
  std::vector<int16_t> samples_;
  std::vector<char> chunk_;
};

}  // namespace vesk
