#pragma once
// The files one run writes, held apart before the machine starts: two outputs on one file
// would leave one of them lost, and an output on the script would replace what the user wrote.
//   const RunOutputs outputs(options);        // UsageError for two options on one file
//   check_script_outputs(outputs, script);    // ScriptError for a shot or text line
#include <string>
#include <vector>

#include "app/command_line.h"
#include "host/input_script.h"

namespace vesk {

class RunOutputs {
 public:
  // Throws UsageError naming both options when two of --shot, --wav, --trace, --record and
  // --movie are one file, or one of them is the --script file.
  explicit RunOutputs(const Options& options);

  // Throws ScriptError naming the line when a shot or text command writes onto an output of the
  // command line or onto the script itself, or to a path that cannot be written (its folder
  // missing or not writable, a directory or a FIFO at the path); other commands pass.
  void check(const ScriptCommand& command) const;

 private:
  struct Output {
    std::string option, path;
  };
  std::vector<Output> outputs_;
  std::string script_;  // "" when there is none
};

// Every command of a script through RunOutputs::check.
void check_script_outputs(const RunOutputs& outputs, const std::vector<ScriptCommand>& script);

}  // namespace vesk
