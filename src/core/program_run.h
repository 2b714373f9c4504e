#pragma once
// The program from its entry to its end on the current state and machine, and how it ended:
// the one place that turns the ways out of the desktop into an outcome and its trace line.
//   const ProgramOutcome outcome = run_program();
//   if (outcome.end == RunEnd::kFatal) ... outcome.error ...
#include <string>

#include "core/error_trap.h"
#include "core/program_entry.h"

namespace vesk {

enum class RunEnd {
  kProgram,  // the desktop ended the program itself (shutdown, "Mouse not found", a boot refusal)
  kHost,     // the host ended the run: its script ended, "quit", the window was closed
  kFatal,    // a run-time error that nothing caught: the error trap itself failed
};

struct ProgramOutcome {
  RunEnd end = RunEnd::kHost;
  int status = 0;  // the program's own exit status when it ended itself
  int error = 0;   // the error number when nothing caught it
  // For the report beside the screen: the file that error came from; what the program could
  // not do when it ended itself as a failure; and the error the trap was showing when its own
  // error struck or the host ended the run (number 0: the trap was not showing one).
  std::string error_file;
  std::string reason;
  TrappedError shown;
};

// Runs program entry until it ends and writes the trace's "end program S", "end host" or
// "end fatal N". Any other exception is the host failing the run and passes through.
ProgramOutcome run_program(BootScreen boot = BootScreen::kShow);

}  // namespace vesk
