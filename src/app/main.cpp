// vesk: sets up the machine that the command line asks for, on the window or the headless
// host, and runs the desktop on it. The desktop itself takes no arguments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/default_desk.h"
#include "app/desktop_run.h"
#include "app/run_outputs.h"
#include "app/script_file.h"
#include "host/headless_host.h"
#include "host/input_script.h"
#include "host/stop_signal.h"
#include "state/screen_layout.h"
#ifdef VESK_HAS_WINDOW
#include "host/window/window_host.h"
#endif

namespace {

using vesk::kStatusFatal;
using vesk::kStatusUsage;
constexpr int kStatusSignalBase = 128;

int run(vesk::Options options, const char* argv0) {
  using namespace vesk;
  if (!options.desk_dir_given)
    options.desk_dir = default_desk_dir(running_program_path(argv0 ? argv0 : "", std::getenv("PATH")));
  check_option_paths(options);
  const RunOutputs run_outputs(options);
  ScriptRunner script;
  if (!options.script_file.empty()) {
    CheckedScript checked = read_script(options.script_file, std::cin);
    check_script_outputs(run_outputs, checked.outputs);
    script = ScriptRunner(std::move(checked.commands));
  }
  check_desktop_directory(options.desk_dir);
  // From here on a Ctrl-C or a kill ends the run as its script's end would, outputs written.
  catch_stop_signals();
  std::unique_ptr<HostBase> host;
  HostOutputs outputs{options.shot_file, options.wav_file, options.trace_file};
  if (options.headless) {
    host = std::make_unique<HeadlessHost>(std::move(script), outputs, ScriptEnd::kEndRun);
  } else {
#ifdef VESK_HAS_WINDOW
    host = make_window_host(WindowSettings{outputs, options.speed, options.scale, options.fullscreen, options.skip_waits}, std::move(script));
#else
    throw NoDisplayError("this vesk was built without its window; run it with --headless");
#endif
  }
  const int status = run_desktop(*host, machine_config(options), WatchFiles{options.record_file, options.movie_file});
  // The shell's own status for a program that a signal ended.
  if (const int signal = stop_signal()) return kStatusSignalBase + signal;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  vesk::Options options;
  try {
    options = vesk::parse_command_line(argc, argv);
  } catch (const vesk::UsageError& e) {
    std::fprintf(stderr, "vesk: %s\n(vesk --help lists the options)\n", e.what());
    return kStatusUsage;
  }
  if (options.help) {
    std::fputs(vesk::usage_text(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("vesk %s\n", vesk::layout::kVersion);
    return 0;
  }
  try {
    return run(options, argv[0]);
  } catch (const vesk::UsageError& e) {
    std::fprintf(stderr, "vesk: %s\n", e.what());
    return kStatusUsage;
  } catch (const vesk::ScriptError& e) {
    // One line of the message for each line of the script that cannot be read.
    const std::string message = e.what();
    for (size_t start = 0; start <= message.size();) {
      const size_t end = std::min(message.find('\n', start), message.size());
      std::fprintf(stderr, "vesk: %.*s\n", int(end - start), message.data() + start);
      start = end + 1;
    }
    return kStatusUsage;
  } catch (const vesk::DisplayOptionError& e) {
    std::fprintf(stderr, "vesk: %s\n", e.what());
    return kStatusUsage;
  } catch (const vesk::NoDisplayError& e) {
    std::fprintf(stderr, "vesk: %s\n", e.what());
    return kStatusFatal;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vesk: %s\n", e.what());
    return kStatusFatal;
  }
}
