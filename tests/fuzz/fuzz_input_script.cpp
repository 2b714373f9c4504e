// Fuzz target: input scripts of any bytes. Reading one either gives commands or refuses a line
// with a ScriptError that names it; anything else (a crash, a hang, another exception, a
// sanitizer report) is a fault. The commands read must be ones a run can carry out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto commands = vesk::parse_script(text);
    int last_line = 0;
    for (const auto& c : commands) {
      if (c.line < last_line || c.line < 1) abort();  // every command keeps its line, in order
      last_line = c.line;
      if ((c.op == vesk::ScriptOp::kShot || c.op == vesk::ScriptOp::kText) &&
          (c.file.empty() || c.file.find('\0') != std::string::npos))
        abort();
      if (c.op == vesk::ScriptOp::kWait && c.amount > 86400ull * 1000000) abort();
    }
  } catch (const vesk::ScriptError& e) {
    const std::string message = e.what();
    if (message.rfind("script line ", 0) != 0) abort();
    // Messages are printed as C strings: nothing in them may end them early.
    if (message.find('\0') != std::string::npos) abort();
  }
  return 0;
}
