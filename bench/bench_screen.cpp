// The screen's two hottest primitives against the floor of a plain memset of the same bytes:
// fillrect of the whole mode 12 screen, and a 640-pixel styled line.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/headless_host.h"
#include "machine/machine.h"

namespace {

// Each drawing benchmark builds its own machine on a headless host, sets mode 12 once before
// timing and then repeats a single drawing call, while the memset benchmarks need no machine.
// Members are built in declaration order, so the host has to stand before the machine that takes
// it.
struct Bench {
  vesk::HeadlessHost host;
  vesk::Machine machine{host, vesk::MachineConfig{}};
  Bench() { machine.setscreen(12); }
};

void BM_MemsetWholeScreen(benchmark::State& state) {
  std::vector<uint8_t> buffer(640 * 480);
  int colour = 0;
  for (auto _ : state) {
    std::memset(buffer.data(), ++colour & 15, buffer.size());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_MemsetWholeScreen);

void BM_FillRectWholeScreen(benchmark::State& state) {
  Bench b;
  int colour = 0;
  for (auto _ : state) {
    b.machine.fillrect(0, 0, 639, 479, ++colour & 15);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_FillRectWholeScreen);

void BM_MemsetOneRow(benchmark::State& state) {
  std::vector<uint8_t> buffer(640);
  int colour = 0;
  for (auto _ : state) {
    std::memset(buffer.data(), ++colour & 15, buffer.size());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetOneRow);

void BM_StyledLine640(benchmark::State& state) {
  Bench b;
  int y = 0;
  for (auto _ : state) {
    y = (y + 1) % 480;
    // Even rows run from x = 0 to 639 and odd rows from 1 to 640, so every second line ends one
    // column past the 640-wide screen.
    b.machine.drawline(y % 2, y, y % 2 + 639, y, 0, 0xAAAA);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StyledLine640);

}  // namespace
