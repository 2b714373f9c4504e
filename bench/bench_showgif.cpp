// showgif against giflib: the same 320x200, 256-colour file decoded by the desktop's decoder into
// the mode 13 frame buffer (file open, palette, background fill and close included) and by
// giflib's DGifSlurp into its own buffers (open and close included). Two files: the default
// boot picture (dithered scenery) and a synthetic one of runs, ramps and noise.
// BM_ShowGifToGiflib times both in turns in the same run and reports ours / giflib's.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "state/desktop_state.h"
#include "host/headless_host.h"
#include "common/scratch_desk.h"
#include "pictures/showgif.h"

namespace {

namespace fs = std::filesystem;

std::string synthetic_gif() {
  std::vector<GifColorType> colours(256);
  for (int i = 0; i < 256; ++i) colours[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  std::vector<GifPixelType> pixels(320 * 200);
  uint32_t s = 12345;
  for (size_t i = 0; i < pixels.size();) {
    s = s * 1664525u + 1013904223u;
    const size_t n = 1 + (s >> 24) % 24;
    const uint32_t kind = (s >> 8) % 3;
    for (size_t k = 0; k < n && i < pixels.size(); ++k, ++i) {
      s = s * 1664525u + 1013904223u;
      pixels[i] = kind == 0 ? uint8_t(s >> 28) : kind == 1 ? uint8_t(i / 320 + k) : uint8_t(s >> 24);
    }
  }
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, [](GifFileType* g, const GifByteType* b, int n) {
    static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(b), size_t(n));
    return n;
  }, &error);
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  EGifPutScreenDesc(gif, 320, 200, 8, 0, map);
  EGifPutImageDesc(gif, 0, 0, 320, 200, false, nullptr);
  for (int y = 0; y < 200; ++y) EGifPutLine(gif, &pixels[size_t(y) * 320], 320);
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

std::string boot_gif() {
  std::ifstream in(std::string(VESK_DESK_DIR) + "/gfx/boot.gif", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A desk directory holding the picture as gfx\boot.gif, and a machine on it.
struct Bench : tools::ScratchDesk {
  std::string path;

  explicit Bench(const std::string& gif) : ScratchDesk({"gfx"}) {
    path = dir + "/gfx/boot.gif";
    write("gfx/boot.gif", gif);
  }

  void ours() {
    vesk::showgif("gfx\\boot.gif");
    benchmark::DoNotOptimize(machine->screen().pixels().data());
  }
  void giflib() {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) abort();
    benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
    DGifCloseFile(gif, &error);
  }
};

std::string picture(int which) { return which == 0 ? boot_gif() : synthetic_gif(); }

void BM_ShowGif(benchmark::State& state) {
  const std::string gif = picture(int(state.range(0)));
  if (gif.empty()) return state.SkipWithError("desk/gfx/boot.gif is not built");
  Bench b(gif);
  for (auto _ : state) b.ours();
  state.SetItemsProcessed(int64_t(state.iterations()) * 320 * 200);
}
BENCHMARK(BM_ShowGif)->Arg(0)->Arg(1);

void BM_DGifSlurp(benchmark::State& state) {
  const std::string gif = picture(int(state.range(0)));
  if (gif.empty()) return state.SkipWithError("desk/gfx/boot.gif is not built");
  Bench b(gif);
  for (auto _ : state) b.giflib();
  state.SetItemsProcessed(int64_t(state.iterations()) * 320 * 200);
}
BENCHMARK(BM_DGifSlurp)->Arg(0)->Arg(1);

// Both decoders in turns; "ratio" below 1 means ours is faster.
void BM_ShowGifToGiflib(benchmark::State& state) {
  const std::string gif = picture(int(state.range(0)));
  if (gif.empty()) return state.SkipWithError("desk/gfx/boot.gif is not built");
  Bench b(gif);
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    b.ours();
    const auto t1 = Clock::now();
    b.giflib();
    const auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  state.counters["ratio"] = double(ours.count()) / double(theirs.count());
  state.counters["ours_us"] = benchmark::Counter(
      double(std::chrono::duration_cast<std::chrono::nanoseconds>(ours).count()) / 1000.0, benchmark::Counter::kAvgIterations);
  state.counters["giflib_us"] = benchmark::Counter(
      double(std::chrono::duration_cast<std::chrono::nanoseconds>(theirs).count()) / 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowGifToGiflib)->Arg(0)->Arg(1);

}  // namespace
