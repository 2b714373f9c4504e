// One main-loop pass's file work: both window files (1 KB each) opened, read item by item to
// their end and closed, through the machine's text item reader, against the floor of the same
// open, 512-byte reads and close with plain POSIX calls. BM_PassAgainstFloor times both in the
// same run and reports their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless_host.h"
#include "common/scratch_desk.h"
#include "machine/machine.h"

namespace {
namespace fs = std::filesystem;

// A window file of about 1 KB as the desktop's own are written: a header, command words with
// their arguments, control lines.
std::string window_file(int which) {
  std::string s = "20,30,300,200,\"Window " + std::to_string(which) + "\"\r\n";
  const char* body[] = {
      "Text,\"Styles: $bbold$b, $uunderlined$u, $iitalic$i\",8,6,0,\"mssans\"\r\n",
      "Text,\"Colours: $c4red $c10green $c1blue$c0\",8,22,0,\"mssans\"\r\n",
      "Showvesk,icons\\monitor.ico,196,72\r\n",
      "Button,2,\"  Beep\",8,124,78,144\r\n",
      "\"Controldown 02,Beep\"\r\n",
      "Text,\"A line of plain text in the window\",8,42,1,\"serif\"\r\n",
  };
  for (size_t i = 0; s.size() < 1000; ++i) s += body[i % 6];
  return s;
}

struct Desk : tools::ScratchDesk {
  Desk() : ScratchDesk({"win"}) {
    for (int w = 1; w <= 2; ++w) write("win/w" + std::to_string(w) + ".win", window_file(w));
  }
};

// Reads a window file the way the window script does: the header's four numbers and title,
// then each command word with its arguments.
int64_t read_window(vesk::Machine& m, const vesk::Bytes& name, int number) {
  int64_t sum = 0;
  m.opentext(name, number);
  for (int i = 0; i < 4; ++i) sum += m.readnumitem(number);
  sum += int64_t(m.readstritem(number).size());
  while (!m.textend(number)) {
    const vesk::Bytes word = m.readstritem(number);
    const char* args = "";
    if (word == "Text") args = "snnns";
    else if (word == "Showvesk") args = "snn";
    else if (word == "Button") args = "nsnnnn";
    for (const char* a = args; *a; ++a) sum += *a == 'n' ? m.readnumitem(number) : int64_t(m.readstritem(number).size());
  }
  m.closetext(number);
  return sum;
}

int64_t machine_pass(vesk::Machine& m) {
  return read_window(m, "win\\w1.win", 1) + read_window(m, "win\\w2.win", 2);
}

// The floor: the same files opened, read 512 bytes at a time to their end, and closed.
int64_t posix_pass(const std::string& dir) {
  int64_t sum = 0;
  char buffer[512];
  for (const char* name : {"/win/w1.win", "/win/w2.win"}) {
    const int fd = ::open((dir + name).c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
      for (ssize_t i = 0; i < n; ++i) sum += buffer[i] == ',';
    ::close(fd);
  }
  return sum;
}

void BM_MachinePass(benchmark::State& state) {
  Desk d;
  for (auto _ : state) benchmark::DoNotOptimize(machine_pass(*d.machine));
}
BENCHMARK(BM_MachinePass);

void BM_PosixFloor(benchmark::State& state) {
  Desk d;
  for (auto _ : state) benchmark::DoNotOptimize(posix_pass(d.dir));
}
BENCHMARK(BM_PosixFloor);

void BM_PassAgainstFloor(benchmark::State& state) {
  Desk d;
  using Clock = std::chrono::steady_clock;
  Clock::duration machine_time{}, floor_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(machine_pass(*d.machine));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(posix_pass(d.dir));
    const auto t2 = Clock::now();
    machine_time += t1 - t0;
    floor_time += t2 - t1;
  }
  const double n = double(state.iterations());
  const double machine_us = std::chrono::duration<double, std::micro>(machine_time).count() / n;
  const double floor_us = std::chrono::duration<double, std::micro>(floor_time).count() / n;
  state.counters["machine_us"] = machine_us;
  state.counters["floor_us"] = floor_us;
  state.counters["ratio"] = machine_us / floor_us;
}
BENCHMARK(BM_PassAgainstFloor);

}  // namespace
