#pragma once
// What vesk says on standard error when a run ends in a failure, beside what the screen shows:
// the error or refusal, the file it came from, and what to run next.
#include <string>

#include "core/program_run.h"

namespace vesk {

// Whole lines, each beginning "vesk: "; "" for a run that ended well.
std::string end_report(const ProgramOutcome& outcome, const std::string& desk_dir, bool started_without_mouse);

}  // namespace vesk
