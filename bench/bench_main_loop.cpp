// Main-loop passes of the default desktop with no pacing, against the floor of the file work
// that each pass must do anyway: opening, reading and closing both window files with plain
// POSIX calls. The ratio says what the desktop adds on top of the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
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

void BM_MainLoopPass(benchmark::State& state) {
  DeskCopy copy;
  vesk::HeadlessHost host;
  vesk::MachineConfig config;
  config.desk_dir = copy.dir.string();
  vesk::Machine machine(host, config);
  vesk::DesktopState desk;
  vesk::DeskInstall install(desk, machine);
  try {
    vesk::start_at_restart_point();
    for (int i = 0; i < 3; ++i) vesk::main_loop_pass();  // the first pass draws the windows
    for (auto _ : state) vesk::main_loop_pass();
  } catch (const vesk::RuntimeError& e) {
    state.SkipWithError(("run-time error " + std::to_string(e.number())).c_str());
  }
}
BENCHMARK(BM_MainLoopPass);

void BM_WindowFileReadsFloor(benchmark::State& state) {
  DeskCopy copy;
  const std::string files[] = {(copy.dir / "win" / "welcome.win").string(), (copy.dir / "win" / "gallery.win").string()};
  char buffer[512];
  for (auto _ : state) {
    for (const auto& f : files) {
      const int fd = ::open(f.c_str(), O_RDONLY);
      while (::read(fd, buffer, sizeof buffer) > 0) benchmark::DoNotOptimize(buffer);
      ::close(fd);
    }
  }
}
BENCHMARK(BM_WindowFileReadsFloor);

}  // namespace
