// The tools' readers on the largest files they meet: a 640x480 icon read item by item with the
// line of every item (icontool to-png), and deskcheck over a desktop whose window file is 1 MB.
// Both once counted lines from the start of the file for every item; they must stay linear, so
// the icon is also timed at a quarter of its size (a linear reader takes about a quarter).
#include <benchmark/benchmark.h>

#include <string>

#include "common/item_reader.h"
#include "common/scratch_desk.h"
#include "deskcheck/desk_checker.h"

namespace {

std::string icon_file(int w, int h) {
  std::string s = std::to_string(w) + "," + std::to_string(h) + "\r\n";
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s += (x ? "," : "") + std::to_string((x + y) % 17);
    s += "\r\n";
  }
  return s;
}

void BM_IconItemsWithLines(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  tools::ScratchDesk desk;
  desk.write("i.ico", icon_file(w, h));
  for (auto _ : state) {
    tools::ItemReader r(*desk.machine, "i.ico");
    long lines = 0;
    for (long i = 0; i < long(w) * h + 2; ++i) {
      r.number();
      lines += r.line();
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(state.iterations() * (long(w) * h + 2));
}
BENCHMARK(BM_IconItemsWithLines)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);

void BM_DeskCheckOfAMegabyteWindow(benchmark::State& state) {
  tools::ScratchDesk desk({"ini", "win", "fonts"});
  desk.write("ini/autoexec.ini", "1\r\nwin\\big.win\r\n");
  std::string window = "10,10,600,400,\"Big\"\r\n";
  while (window.size() < 1'000'000) window += "Text,\"a line of a long window\",8,20,0,\"mssans\"\r\n";
  desk.write("win/big.win", window);
  for (auto _ : state) {
    deskcheck::DeskChecker checker(desk.dir);
    benchmark::DoNotOptimize(checker.run().size());
  }
}
BENCHMARK(BM_DeskCheckOfAMegabyteWindow)->Unit(benchmark::kMillisecond);

}  // namespace
