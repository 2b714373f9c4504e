// The whole program on a test desktop, as the command line runs it headless.
#include "support/test_desk_run.h"

#include "core/program_run.h"

namespace vesk::test {

std::vector<std::string> RunResult::events() const {
  std::vector<std::string> out;
  for (const auto& line : trace) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

int RunResult::count(const std::string& prefix) const {
  int n = 0;
  for (const auto& e : events())
    if (e.rfind(prefix, 0) == 0) ++n;
  return n;
}

RunResult run_test_desk(TestDesk& desk, BootScreen boot) {
  desk.host().end_run_when_script_ends();
  const ProgramOutcome outcome = run_program(boot);
  RunResult r;
  r.end = outcome.end;
  r.status = outcome.end == RunEnd::kFatal ? outcome.error : outcome.status;
  r.trace = desk.host().trace_lines();
  return r;
}

}  // namespace vesk::test
