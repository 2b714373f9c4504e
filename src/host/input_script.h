#pragma once
// The input script of a run: one command a line, read and checked before the run starts.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host.h"

namespace vesk {

enum class ScriptOp {
  kWait, kPasses, kMove, kDown, kUp, kKeyDown, kKeyUp, kShot, kText, kQuit
};

// A key as the script names it: a key of a USB keyboard by its usage, or a character of the US
// layout. Which PC key that is, the machine says as the script runs.
struct ScriptKey {
  int usage = 0;
  char character = 0;  // not 0: the key that types it, Shift included
};

struct ScriptCommand {
  ScriptOp op;
  int line = 0;            // line number in the script, for messages
  uint64_t amount = 0;     // kWait: microseconds; kPasses: count
  int x = 0, y = 0;        // kMove
  MouseButton button = MouseButton::kLeft;
  ScriptKey key;           // kKeyDown, kKeyUp
  std::string file;        // kShot, kText
};

// A hundred million passes of the main loop are hours of virtual time, and a day is the longest
// wait: more is a typing mistake. A recording splits a longer stretch into several commands.
constexpr uint64_t kMostScriptPasses = 100000000;
constexpr uint64_t kMostScriptWaitUs = 86400ull * 1000000;

// A line that cannot be read: the message names its line number.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a whole script; throws ScriptError for the first line that cannot be read.
std::vector<ScriptCommand> parse_script(const std::string& text);

// The key of a key name ("a", "Enter", "F5", "Shift"); false when there is none.
bool key_by_name(const std::string& name, ScriptKey& key);

// The PC key that a script's key is, as the machine behind input reads it.
PcKey pc_key_of(const ScriptKey& key, const InputSink& input);

}  // namespace vesk
