// The WAV written as the run goes: how fast an hour of speaker is rendered and written, and
// that its memory does not grow with the length (the peak resident size is reported beside).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "common/temp_folder.h"
#include "host/wav_file.h"

namespace {

long peak_resident_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// SECONDS of run with a 55 ms beep every second, the WAV into a temporary folder.
void BM_WavOfARun(benchmark::State& state) {
  const uint64_t seconds = uint64_t(state.range(0));
  tools::TempFolder dir("vesk-bench-wav");
  const long before = peak_resident_kb();
  for (auto _ : state) {
    vesk::WavWriter wav(dir.path() + "/w.wav");
    for (uint64_t s = 0; s < seconds; ++s) wav.tone_start(880, s * 1000000, s * 1000000 + 55000);
    wav.finish(seconds * 1000000);
  }
  state.SetBytesProcessed(int64_t(state.iterations() * seconds * vesk::kWavSampleRate * 2));
  state.counters["peak_rss_growth_kb"] = double(peak_resident_kb() - before);
}
BENCHMARK(BM_WavOfARun)->Arg(60)->Arg(3600)->Unit(benchmark::kMillisecond);

}  // namespace
