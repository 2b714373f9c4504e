#pragma once
// Runs the whole program on a TestDesk through the program's own run_program, as
// `vesk --headless` does, until the script ends (or "quit"), the program ends itself, or an
// error escapes the trap:
//   TestDesk t;  t.copy_default_desk();
//   t.script("click 163 458\npasses 5\n");
//   RunResult r = run_test_desk(t);
//   EXPECT_EQ(r.end, RunEnd::kProgram); EXPECT_EQ(r.status, 0);
#include <string>
#include <vector>

#include "core/program_run.h"
#include "support/test_desk.h"

namespace vesk::test {

struct RunResult {
  RunEnd end = RunEnd::kHost;
  int status = 0;        // the program's exit status, or the fatal error's number
  std::vector<std::string> trace;  // the trace lines, "MS EVENT ARGS"
  // The trace events without their times, e.g. "mode 12", "tone 1000 3", "trap 53".
  std::vector<std::string> events() const;
  int count(const std::string& event_prefix) const;
};

// The script must end the run (its last command is reached, or "quit"); the host then ends it.
// Without kShow the run starts at the restart point, with the settings as the test left them.
RunResult run_test_desk(TestDesk& desk, BootScreen boot = BootScreen::kSkip);

}  // namespace vesk::test
