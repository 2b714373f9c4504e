// Fuzzing showgif over arbitrary picture files. Every outcome is one of the routine's own: the
// picture shown, the program ended with a message, or a run-time error; the picture file is
// closed afterwards (except after a run-time error, which the trap would close), and the work
// is bounded by the file, whose bytes past the end read as zeros until a sub-block size 0
// ends the data.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/desktop_state.h"
#include "host/headless_host.h"
#include "pictures/showgif.h"

namespace {

struct FuzzDesk {
  std::string dir;
  std::unique_ptr<vesk::HeadlessHost> host;
  std::unique_ptr<vesk::Machine> machine;
  vesk::DesktopState state;
  std::unique_ptr<vesk::DeskInstall> install;

  FuzzDesk() {
    char templ[] = "/tmp/vesk-fuzz-gif-XXXXXX";
    dir = mkdtemp(templ);
    std::filesystem::create_directory(dir + "/gfx");
    host = std::make_unique<vesk::HeadlessHost>();
    vesk::MachineConfig config;
    config.desk_dir = dir;
    machine = std::make_unique<vesk::Machine>(*host, config);
    install = std::make_unique<vesk::DeskInstall>(state, *machine);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzDesk desk;
  if (size > 65536) return 0;
  {
    std::ofstream out(desk.dir + "/gfx/boot.gif", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  bool file_may_stay_open = false;
  try {
    vesk::showgif("gfx\\boot.gif");
  } catch (const vesk::ProgramEnd& end) {
    if (end.status != 1) abort();
  } catch (const vesk::RuntimeError& e) {
    if (e.number() != vesk::err::kIllegalFunctionCall) abort();  // only data that runs out
    file_may_stay_open = true;
  }
  if (!file_may_stay_open && vesk::pc().freefile() != 1) abort();
  vesk::pc().closealltext();
  return 0;
}
