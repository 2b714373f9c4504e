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
void init2();
[[noreturn]] void main_loop();
void main_loop_pass();
}  // namespace vesk
