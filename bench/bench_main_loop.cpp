// Main-loop passes of the default desktop with no pacing, against the floor of the file work
// that each pass must do anyway: opening, looking at (fstat, as the disk does for each file it
// opens), reading and closing both window files and the font that the gallery's "Controlup"
// line draws from, with plain POSIX calls. BM_PassAgainstFloor
// times the two side by side, pass and floor in turn, and says the ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "common/scratch_desk.h"
#include "common/temp_folder.h"
#include "core/program_entry.h"

namespace {
namespace fs = std::filesystem;

// The default desktop, copied into a scratch desktop so that the benchmark can run anywhere,
// started and past its first passes.
struct RunningDesk {
  tools::ScratchDesk desk;
  RunningDesk() {
    fs::copy(fs::path(VESK_DESK_DIR), desk.dir, fs::copy_options::recursive);
    vesk::start_at_restart_point();
    for (int i = 0; i < 3; ++i) vesk::main_loop_pass();  // the first pass draws the windows
  }
  const std::string& dir() const { return desk.dir; }
};

// The disk's own call for the kind and length of an open file (see machine/disk.cpp).
int look_up(int fd, struct stat& st) {
#if defined(__linux__) && defined(__x86_64__)
  return int(syscall(SYS_fstat, fd, &st));
#else
  return fstat(fd, &st);
#endif
}

// The files every pass reads: both window files, then the font of the green line.
struct FloorFiles {
  std::string paths[3];
  explicit FloorFiles(const fs::path& dir)
      : paths{(dir / "win" / "welcome.win").string(), (dir / "win" / "gallery.win").string(),
              (dir / "fonts" / "mssans.fnt").string()} {}
  // Each opened, its kind and length looked up, read to its end and closed; the window files
  // through a 512-byte buffer, as the item reader reads them, the font in blocks as the byte
  // files are read.
  void read_all() const {
    static char buffer[4096];
    for (int i = 0; i < 3; ++i) {
      const size_t size = i < 2 ? 512 : sizeof buffer;
      const int fd = ::open(paths[i].c_str(), O_RDONLY);
      struct stat st;
      benchmark::DoNotOptimize(look_up(fd, st));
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
  const tools::TempFolder copy("vesk-bench");
  fs::copy(fs::path(VESK_DESK_DIR), copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const FloorFiles files(copy.path());
  for (auto _ : state) files.read_all();
}
BENCHMARK(BM_PassFilesFloor);

// One pass and one floor in each iteration, each timed on its own, so that both see the same
// machine at the same moment: pass_us, floor_us and their ratio.
void BM_PassAgainstFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  try {
    RunningDesk d;
    const FloorFiles files(d.dir());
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
