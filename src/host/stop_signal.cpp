// The stop signals: a flag that the hosts look at whenever the machine consults them.
#include "host/stop_signal.h"

#include <csignal>

namespace vesk {
namespace {
volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void note_stop_signal(int signal) { g_stop_signal = signal; }
}  // namespace

void catch_stop_signals() {
  struct sigaction action {};
  action.sa_handler = note_stop_signal;
  sigemptyset(&action.sa_mask);
  // Once only: a second Ctrl-C finds the program's default end.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A trace read through a pipe whose reader has gone: the write fails and the run reports it,
  // with its other outputs written, instead of ending without a word.
  std::signal(SIGPIPE, SIG_IGN);
}

int stop_signal() { return int(g_stop_signal); }

}  // namespace vesk
