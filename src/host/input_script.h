#pragma once
// The input script of a run: one command a line, every line checked before the run starts and
// read again, a line at a time, as the run goes.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host.h"

namespace vesk {

enum class ScriptOp {
  kWait, kPasses, kClock, kMove, kDown, kUp, kKeyDown, kKeyUp, kShot, kText, kQuit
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
  uint64_t amount = 0;     // kWait: microseconds; kPasses: count; kClock: microseconds from the start
  int x = 0, y = 0;        // kMove
  MouseButton button = MouseButton::kLeft;
  ScriptKey key;           // kKeyDown, kKeyUp
  std::string file;        // kShot, kText
};

// A hundred million passes of the main loop are hours of virtual time, and a day is the longest
// wait: more is a typing mistake. A recording splits a longer stretch into several commands.
constexpr uint64_t kMostScriptPasses = 100000000;
constexpr uint64_t kMostScriptWaitUs = 86400ull * 1000000;
constexpr uint64_t kMostScriptClockUs = 1000000000ull * 1000000;  // "clock": some thirty years
// A line longer than this is no script (a picture, a device that never ends a line); a `type`
// line may still hold millions of characters.
constexpr size_t kMostScriptLineBytes = 16u << 20;
// The lines that cannot be read which a refusal names one by one; the rest it counts.
constexpr size_t kMostScriptFaultsNamed = 20;

// Lines that cannot be read: the message names each by its number, one a line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a host's script commands come from, one at a time.
class CommandSource {
 public:
  virtual ~CommandSource() = default;
  // The next command; false after the last.
  virtual bool next(ScriptCommand& out) = 0;
};

// A script read from a stream a line at a time: a `type` line's keys are made as they are taken,
// so a script of any length costs about the memory of its longest line. Lines end in CR LF, LF
// or CR. Throws ScriptError for a line that cannot be read (check_script finds them first).
class ScriptReader : public CommandSource {
 public:
  explicit ScriptReader(std::unique_ptr<std::istream> in);
  ~ScriptReader() override;
  bool next(ScriptCommand& out) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Reads the whole script from in and throws one ScriptError naming every line that cannot be
// read (the first kMostScriptFaultsNamed, then how many more). Returns its shot and text
// commands, whose files the caller may check before the run.
std::vector<ScriptCommand> check_script(std::istream& in);

// Every command of a script's text, checked as check_script does; for tests and short scripts.
std::vector<ScriptCommand> parse_script(const std::string& text);

// The key of a key name ("a", "Enter", "F5", "Shift"); false when there is none.
bool key_by_name(const std::string& name, ScriptKey& key);

// The PC key that a script's key is, as the machine behind input reads it.
PcKey pc_key_of(const ScriptKey& key, const InputSink& input);

// The script's name of a PC key (with_shift: as a shifted character, "A" or "#"), one that
// key_by_name reads back as that key on the machine behind keys; "" when it has none.
std::string script_key_name(uint8_t scan_code, bool with_shift, const InputSink& keys);

}  // namespace vesk
