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

#include "state/desktop_state.h"
#include "common/scratch_desk.h"
#include "pictures/showgif.h"

namespace {


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tools::ScratchDesk desk({"gfx"});
  if (size > 65536) return 0;
  desk.write("gfx/boot.gif", data, size);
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
