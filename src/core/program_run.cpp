// Running the program to its end.
#include "core/program_run.h"

#include <string>

#include "state/desktop_state.h"

namespace vesk {

// Maps the exceptions that end program_entry to an outcome and a trace line. program_entry never
// returns normally, so the final return is reached only through a handler.
ProgramOutcome run_program(BootScreen boot) {
  ProgramOutcome outcome;
  Host& host = pc().host();
  try {
    program_entry(boot);
  } catch (const ProgramEnd& end) {
    host.trace("end program " + std::to_string(end.status));
    outcome.end = RunEnd::kProgram;
    outcome.status = end.status;
    outcome.reason = end.reason;
  } catch (const EndedInTrap& end) {
    host.trace("end host");
    outcome.end = RunEnd::kHost;
    outcome.shown = end.shown;
  } catch (const HostEnd&) {
    host.trace("end host");
    outcome.end = RunEnd::kHost;
  } catch (const TrapFailed& e) {
    host.trace("end fatal " + std::to_string(e.number()));
    outcome.end = RunEnd::kFatal;
    outcome.error = e.number();
    outcome.error_file = e.file();
    outcome.shown = e.shown();
  } catch (const RuntimeError& e) {
    // An error inside error_trap arrives as TrapFailed, so this one struck outside program_entry's
    // try blocks; error_file and shown keep their defaults.
    host.trace("end fatal " + std::to_string(e.number()));
    outcome.end = RunEnd::kFatal;
    outcome.error = e.number();
  }
  return outcome;
}

}  // namespace vesk
