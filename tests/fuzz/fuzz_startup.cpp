// Fuzz target: the whole start of the desktop, the boot screen and init2, over fuzzed settings
// (ini\system.ini), app bar list (ini\appbar.ini), start-up list (ini\autoexec.ini), error texts
// (ini\errors.ini) and palette (defpal.vpl), and through the error trap's restarts: the script
// presses a key now and then, so that a trapped error restarts the desktop a few times. The
// fonts, icons, windows and boot picture are the default desktop's.
//
// Input: the five files in that order, apart by a byte 1Eh; a file that is not given is
// missing. Every run must end as the program can end: by itself, by the host at the script's
// end, or by an error inside the trap. Anything else is a fault.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/program_entry.h"
#include "common/temp_folder.h"
#include "host/headless_host.h"
#include "host/input_script.h"
#include "machine/machine.h"
#include "state/desktop_state.h"

namespace {

namespace fs = std::filesystem;
using namespace vesk;

constexpr size_t kLongestInput = 16384;
const char* const kFiles[] = {"ini/system.ini", "ini/appbar.ini", "ini/autoexec.ini", "ini/errors.ini", "defpal.vpl"};

const std::string& desk_dir() {
  static const tools::TempFolder folder;
  static const std::string dir = [] {
    fs::copy(VESK_DESK_DIR, folder.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return folder.path();
  }();
  return dir;
}

const std::vector<ScriptCommand>& script() {
  static const std::vector<ScriptCommand> commands =
      parse_script("wait 0.05\nkey Enter\nwait 0.05\nkey Enter\nwait 0.05\nkey Enter\nwait 0.05\nclick 320 240\nwait 0.05\n");
  return commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kLongestInput) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (const char* name : kFiles) {
    const std::string path = desk_dir() + "/" + name;
    std::error_code ec;
    fs::remove(path, ec);
    if (start > input.size()) continue;
    const size_t end = std::min(input.find('\x1E', start), input.size());
    std::ofstream(path, std::ios::binary) << input.substr(start, end - start);
    start = end + 1;
  }
  HeadlessHost host(script(), {}, ScriptEnd::kEndRun);
  MachineConfig config;
  config.desk_dir = desk_dir();
  Machine machine(host, config);
  DesktopState state;
  DeskInstall install(state, machine);
  try {
    program_entry(BootScreen::kShow);
  } catch (const ProgramEnd&) {
  } catch (const HostEnd&) {
  } catch (const RuntimeError&) {
  }
  return 0;
}
