// Running the desktop to its end, and what is said about each way it ends.
#include "app/desktop_run.h"

#include <cstdio>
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

int run_desktop(HostBase& host, const MachineConfig& config) {
  Machine machine(host, config);
  DesktopState state;
  DeskInstall install(state, machine);

  int status = 0;
  try {
    const ProgramOutcome outcome = run_program();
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
    throw;
  }
  host.finish();
  return status;
}

}  // namespace vesk
