// A frame on its way out to the window or the page: the machine's picture of a changed desktop
// screen with the pointer shown, turned into the 32-bit pixels that the window puts into its
// texture and the page onto its canvas; against the floor of one palette lookup of as many
// pixels. The text mode's frame also draws its cells.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/scratch_desk.h"
#include "host/shown_pixels.h"
#include "machine/machine.h"
#include "machine/mouse_bridge_table.h"

namespace {

// A desktop state installed, whose bridge routine shows the pointer.
struct Bench : tools::ScratchDesk {
  vesk::Machine& machine = *ScratchDesk::machine;
  std::vector<uint32_t> texture = std::vector<uint32_t>(640 * 480);
  explicit Bench(int mode) {
    state.mousecode = vesk::mouse_bridge_bytes();
    machine.setscreen(mode);
    machine.mousereset();
    machine.mouseshow();
  }
  // The window's word order, or the page's bytes.
  void out(bool page = false) {
    const vesk::Picture p = machine.picture();
    vesk::shown_pixels(p, page ? vesk::PixelOrder::kRgbaBytes : vesk::PixelOrder::kArgbWord, texture.data(),
                       size_t(p.width));
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
};

void BM_PaletteLookupFloor(benchmark::State& state) {
  std::vector<uint8_t> indices(640 * 480, 3);
  std::vector<uint32_t> out(640 * 480);
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | uint32_t(i);
  for (auto _ : state) {
    for (size_t i = 0; i < indices.size(); ++i) out[i] = colours[indices[i]];
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaletteLookupFloor);

void BM_FrameOutDesktop(benchmark::State& state) {
  Bench b(12);
  int i = 0;
  for (auto _ : state) {
    b.machine.setpixel(i % 640, 300, (i / 640) % 2 ? 4 : 9);  // a change, and the pointer moved
    b.machine.mouse_move(i % 600, 200);
    ++i;
    b.out(state.range(0) != 0);
  }
}
BENCHMARK(BM_FrameOutDesktop)->Arg(0)->Arg(1);  // the window, the page

void BM_FrameOutText(benchmark::State& state) {
  Bench b(0);
  for (auto _ : state) {
    b.machine.printtext("x");
    b.out();
  }
}
BENCHMARK(BM_FrameOutText);

}  // namespace
