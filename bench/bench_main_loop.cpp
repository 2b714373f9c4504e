// Main-loop passes of the default desktop with no pacing, against the floor of the file work
// that each pass must do anyway: opening, reading and closing both window files and the font
// that the gallery's "Controlup" line draws from, with plain POSIX calls. BM_PassAgainstFloor
// times the two side by side, pass and floor in turn, and says the ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <memory>

#include "state/desktop_state.h"
#include "core/program_entry.h"
#include "host/headless_host.h"
#include "machine/machine.h"

namespace {
namespace fs = std::filesystem;

// A private copy of the default desktop, so that the benchmark can run anywhere.
struct DeskCopy {
  fs::path dir;
  DeskCopy() {
    dir = fs::temp_directory_path() / ("vesk-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(fs::path(VESK_DESK_DIR), dir, fs::copy_options::recursive);
  }
  ~DeskCopy() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The default desktop on a headless host, started and past its first passes.
struct RunningDesk {
  DeskCopy copy;
  vesk::HeadlessHost host;
  vesk::MachineConfig config;
  std::unique_ptr<vesk::Machine> machine;
  vesk::DesktopState desk;
  std::unique_ptr<vesk::DeskInstall> install;
  RunningDesk() {
    config.desk_dir = copy.dir.string();
    machine = std::make_unique<vesk::Machine>(host, config);
    install = std::make_unique<vesk::DeskInstall>(desk, *machine);
    vesk::start_at_restart_point();
    for (int i = 0; i < 3; ++i) vesk::main_loop_pass();  // the first pass draws the windows
  }
};

// The files every pass reads: both window files, then the font of the green line.
struct FloorFiles {
  std::string paths[3];
  explicit FloorFiles(const fs::path& dir)
      : paths{(dir / "win" / "welcome.win").string(), (dir / "win" / "gallery.win").string(),
              (dir / "fonts" / "mssans.fnt").string()} {}
  // Each opened, read to its end and closed; the window files through a 512-byte buffer, as
  // the item reader reads them, the font in blocks as the byte files are read.
  void read_all() const {
    static char buffer[4096];
    for (int i = 0; i < 3; ++i) {
      const size_t size = i < 2 ? 512 : sizeof buffer;
      const int fd = ::open(paths[i].c_str(), O_RDONLY);
      while (::read(fd, buffer, size) > 0) benchmark::DoNotOptimize(buffer);
      ::close(fd);
    }
  }
};

void BM_MainLoopPass(benchmark::State& state) {
  try {
    RunningDesk d;
    for (auto _ : state) vesk::main_loop_pass();
  } catch (const vesk::RuntimeError& e) {
    state.SkipWithError(("run-time error " + std::to_string(e.number())).c_str());
  }
}
BENCHMARK(BM_MainLoopPass);

void BM_PassFilesFloor(benchmark::State& state) {
  DeskCopy copy;
  const FloorFiles files(copy.dir);
  for (auto _ : state) files.read_all();
}
BENCHMARK(BM_PassFilesFloor);

// One pass and one floor in each iteration, each timed on its own, so that both see the same
// machine at the same moment: pass_us, floor_us and their ratio.
void BM_PassAgainstFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  try {
    RunningDesk d;
    const FloorFiles files(d.copy.dir);
    Clock::duration pass{}, floor{};
    for (auto _ : state) {
      const auto t0 = Clock::now();
      vesk::main_loop_pass();
      const auto t1 = Clock::now();
      files.read_all();
      const auto t2 = Clock::now();
      pass += t1 - t0;
      floor += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["pass_us"] = std::chrono::duration<double, std::micro>(pass).count() / n;
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floor).count() / n;
    state.counters["ratio"] = double(pass.count()) / double(floor.count());
  } catch (const vesk::RuntimeError& e) {
    state.SkipWithError(("run-time error " + std::to_string(e.number())).c_str());
  }
}
BENCHMARK(BM_PassAgainstFloor);

}  // namespace
