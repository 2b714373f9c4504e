// The stop signals: a flag that the hosts look at whenever the machine consults them.
#include "host/stop_signal.h"

#include <csignal>
#include <ctime>

#include "host/output_file.h"

namespace vesk {
namespace {
volatile std::sig_atomic_t g_stop_signal = 0;
// When the first signal came; only the handler touches it, and never two at once (both
// signals are blocked while it runs).
timespec g_first_signal_time{};

// timeout(1), and a kill sent to the process group, send one signal to vesk and then the same
// one to its whole group: both come within microseconds, and they are one request to stop.
bool repeats_the_first(int signal) {
  if (signal != g_stop_signal) return false;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double seconds = double(now.tv_sec - g_first_signal_time.tv_sec) +
                         double(now.tv_nsec - g_first_signal_time.tv_nsec) / 1e9;
  return seconds < 0.25;
}

// The first signal asks the run to stop; a second ends the program at once, as the signal's
// default would, but without leaving the temporary files of the outputs being written.
extern "C" void note_stop_signal(int signal) {
  if (!g_stop_signal) {
    g_stop_signal = signal;
    clock_gettime(CLOCK_MONOTONIC, &g_first_signal_time);
    return;
  }
  if (repeats_the_first(signal)) return;
  remove_output_temporaries_now();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
}  // namespace

void catch_stop_signals() {
  struct sigaction action {};
  action.sa_handler = note_stop_signal;
  sigemptyset(&action.sa_mask);
  // A Ctrl-C and a kill that come together are a second signal to the one that runs first.
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A trace read through a pipe whose reader has gone: the write fails and the run reports it,
  // with its other outputs written, instead of ending without a word.
  std::signal(SIGPIPE, SIG_IGN);
}

int stop_signal() { return int(g_stop_signal); }

}  // namespace vesk
