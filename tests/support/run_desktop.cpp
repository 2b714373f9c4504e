// The whole program on a test desktop, as the command line runs it headless.
#include "support/run_desktop.h"

#include "core/program_entry.h"

namespace vesk::test {

std::vector<std::string> RunResult::events() const {
  std::vector<std::string> out;
  // Drops the time before the first space, so "0 trap 53" gives "trap 53"; a line without a space
  // stays whole, as npos + 1 wraps to 0.
  for (const auto& line : trace) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

// Compares prefixes, so "trap 5" also counts "trap 53".
int RunResult::count(const std::string& prefix) const {
  int n = 0;
  for (const auto& e : events())
    if (e.rfind(prefix, 0) == 0) ++n;
  return n;
}

RunResult run_desktop(TestDesk& desk, BootScreen boot) {
  RunResult r;
  // The host is built to keep running after its script, so this must come before the program
  // starts.
  desk.host().end_run_when_script_ends();
  try {
    program_entry(boot);
  } catch (const ProgramEnd& end) {
    desk.host().trace("end program " + std::to_string(end.status));
    r.end = RunEnd::kProgram;
    r.status = end.status;
  } catch (const HostEnd&) {
    desk.host().trace("end host");
    r.end = RunEnd::kHost;
  } catch (const RuntimeError& e) {
    desk.host().trace("end fatal " + std::to_string(e.number()));
    r.end = RunEnd::kFatal;
    r.status = e.number();
  }
  // Taken last, so that the trace includes the end line.
  r.trace = desk.host().trace_lines();
  return r;
}

}  // namespace vesk::test
