#pragma once
// Program entry: the error trap, the boot screen once, then init2 and the main loop, again
// from the restart point after every error the trap catches.
namespace vesk {
// Whether program entry shows the boot screen first: the program always does; tests of the
// desktop after its start may go straight to the restart point.
enum class BootScreen { kShow, kSkip };

// Runs the desktop on the current state and machine. Returns never: the program ends by
// ProgramEnd, the host by HostEnd, and an error inside the trap leaves as RuntimeError.
[[noreturn]] void program_entry(BootScreen boot = BootScreen::kShow);
// What program entry does up to its first pass when the boot screen is skipped, for programs
// that then run the passes one at a time (benchmarks): room for the mouse bridge, then init2.
void start_at_restart_point();
void init2();
[[noreturn]] void main_loop();
void main_loop_pass();
}  // namespace vesk
