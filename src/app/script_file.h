#pragma once
// Reading the input script named on the command line: a file, a device or standard input,
// checked whole before the run and read again a line at a time as it goes.
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "host/input_script.h"

namespace vesk {

// A script is typed or recorded: 1 GiB holds hundreds of hours of recorded input, and anything
// larger is a wrong file (a device that never ends) that would otherwise fill the disk.
constexpr uint64_t kMostScriptBytes = 1ull << 30;

struct CheckedScript {
  std::unique_ptr<CommandSource> commands;  // the script from its start, read as the run goes
  std::vector<ScriptCommand> outputs;       // its shot and text commands, for checks of their files
};

// The script in FILE ("-": STDIN), every line checked. Throws UsageError naming the file when it
// cannot be read or holds more than most_bytes, ScriptError naming the lines that cannot be
// read. A stream that cannot be read twice (standard input, a pipe, a device) is first copied to
// an unnamed temporary file, so that its memory too is a line's.
CheckedScript read_script(const std::string& file, std::istream& stdin_stream, uint64_t most_bytes = kMostScriptBytes);

}  // namespace vesk
