// The WAV written while the run goes: the same samples as a recording of the whole run at once,
// wherever the chunks and the tones' changes fall, and a clean end at the format's limit.
#include "host/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

uint32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
  return v;
}

std::vector<int16_t> samples_of(const std::string& wav) {
  std::vector<int16_t> s((wav.size() - 44) / 2);
  std::memcpy(s.data(), wav.data() + 44, s.size() * 2);
  return s;
}

// The speaker as a square wave of the final tones, rendered at once over the whole run.
std::vector<int16_t> whole_run(const std::vector<ToneSegment>& tones, uint64_t length_us) {
  std::vector<int16_t> out(length_us * kWavSampleRate / 1000000, 0);
  for (const ToneSegment& t : tones) {
    for (size_t i = 0; i < out.size(); ++i) {
      const double at_us = double(i) * 1e6 / kWavSampleRate;
      if (t.hertz <= 0 || at_us < double(t.start_us) || at_us >= double(t.end_us)) continue;
      const double phase = std::fmod((double(i) / kWavSampleRate - double(t.start_us) / 1e6) * t.hertz, 1.0);
      out[i] = phase < 0.5 ? 8000 : -8000;
    }
  }
  return out;
}

// A tone given, or a stop (hertz < 0), at the machine's time; the end as a tone would be cut.
struct Event {
  double hertz;
  uint64_t at_us, end_us;
};

TEST(WavFile, WrittenAsTheRunGoesItHoldsWhatTheWholeRunRenderedAtOnceHolds) {
  const struct {
    const char* what;
    std::vector<Event> events;
    uint64_t length_us;
  } cases[] = {
      {"silence only, over many chunks", {}, 3000000},
      {"a tone across chunk ends, cut short by the next", {{440, 100000, 2000000}, {1000, 900001, 1200000}}, 2500000},
      {"a tone stopped, a long silence, a tone at the very end",
       {{300, 10, 5000000}, {-1, 700000, 0}, {2000, 2999990, 4000000}},
       3000000},
      {"a tone of no length and a stop before anything sounds", {{-1, 5, 0}, {500, 40, 40}, {500, 40, 90000}}, 100000},
      {"a run that ends inside a tone", {{1234.5, 0, 9000000}}, 1000003},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.path() + "/w.wav";
    std::vector<ToneSegment> tones;  // as the host keeps them
    {
      WavWriter wav(path);
      for (const Event& e : c.events) {
        if (e.hertz < 0) {
          wav.tone_stop(e.at_us);
          if (!tones.empty() && tones.back().end_us > e.at_us) tones.back().end_us = std::max(e.at_us, tones.back().start_us);
        } else {
          wav.tone_start(e.hertz, e.at_us, e.end_us);
          if (!tones.empty() && tones.back().end_us > e.at_us) tones.back().end_us = e.at_us;
          tones.push_back({e.hertz, e.at_us, e.end_us});
        }
      }
      wav.finish(c.length_us);
    }
    const std::string bytes = read_file(path);
    ASSERT_GE(bytes.size(), 44u) << c.what;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF") << c.what;
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8) << c.what;
    EXPECT_EQ(le32(bytes, 40), bytes.size() - 44) << c.what;
    EXPECT_TRUE(samples_of(bytes) == whole_run(tones, c.length_us)) << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << c.what << ": no temporary file";
  }
}

// Past the limit of the format's sizes the file ends cleanly there, and the run is told.
TEST(WavFile, ARunLongerThanTheFormatHoldsEndsTheFileCleanlyAndSaysSo) {
  TempDir dir;
  const std::string path = dir.path() + "/w.wav";
  WavWriter wav(path, 88200);  // one second, as a stand-in for the 4 GiB of a real file
  wav.tone_start(1000, 500000, 3000000);
  try {
    wav.finish(7300000);
    ADD_FAILURE() << "no word of the cut";
  } catch (const OutputFileError& e) {
    EXPECT_STREQ(e.what(), (path + ": holds only the first 0 h 0 min 1 s of the run's 0 h 0 min 7 s, the most that a "
                                   "WAV file's sizes can count (4 GiB)").c_str());
  }
  const std::string bytes = read_file(path);
  EXPECT_EQ(bytes.size(), 44u + 88200);
  EXPECT_EQ(le32(bytes, 4), 36u + 88200);
  EXPECT_EQ(le32(bytes, 40), 88200u);
  EXPECT_TRUE(samples_of(bytes) == whole_run({{1000, 500000, 3000000}}, 1000000));
}

TEST(WavFile, AWriterThatIsNotFinishedLeavesNothing) {
  TempDir dir;
  write_file(dir.path() + "/w.wav", "old");
  {
    WavWriter wav(dir.path() + "/w.wav");
    wav.tone_start(440, 0, 2000000);
    wav.tone_stop(1500000);
  }
  EXPECT_EQ(read_file(dir.path() + "/w.wav"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace vesk::test
