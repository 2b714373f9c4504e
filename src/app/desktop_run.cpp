// Running the desktop to its end, and what is said about each way it ends.
#include "app/desktop_run.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/end_report.h"
#include "core/program_run.h"
#include "state/desktop_state.h"

namespace vesk {

MachineConfig machine_config(const Options& options) {
  MachineConfig config;
  config.desk_dir = options.desk_dir;
  config.mouse_installed = !options.no_mouse;
  config.month = options.month;
  config.day = options.day;
  config.year = options.year;
  return config;
}

int run_desktop(HostBase& host, const MachineConfig& config, const WatchFiles& watch) {
  HostTap tap(host, watch);
  Machine machine(watch.empty() ? static_cast<Host&>(host) : tap, config);
  DesktopState state;
  DeskInstall install(state, machine);

  int status = 0;
  SessionEnd end = SessionEnd::kByHost;
  try {
    const ProgramOutcome outcome = run_program();
    end = outcome.end == RunEnd::kHost ? SessionEnd::kByHost : SessionEnd::kByMachine;
    if (outcome.end == RunEnd::kProgram) status = outcome.status;
    if (outcome.end == RunEnd::kFatal) status = kStatusFatal;
    std::fputs(end_report(outcome, config.desk_dir, !config.mouse_installed).c_str(), stderr);
  } catch (const std::exception& e) {
    // The host failed the run, such as a script's shot that cannot be written: what was
    // recorded up to here is still written before the run ends with the failure.
    try {
      host.finish();
    } catch (const std::exception& also) {
      std::fprintf(stderr, "vesk: %s\n", also.what());
    }
    try {
      tap.finish(SessionEnd::kByHost);
    } catch (const std::exception& also) {
      std::fprintf(stderr, "vesk: %s\n", also.what());
    }
    throw;
  }
  std::string failure;
  try {
    host.finish();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The recording and the movie are written even when another output failed.
  tap.finish(end);
  if (!failure.empty()) throw std::runtime_error(failure);
  return status;
}

}  // namespace vesk
