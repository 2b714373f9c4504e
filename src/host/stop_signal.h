#pragma once
// Ctrl-C (SIGINT) and a kill (SIGTERM) end a run the way the end of its script does: the host
// ends the run at its next look round, and the shot, WAV and trace are written. A second one
// while the outputs are written ends the program at once, their temporary files removed; the
// same signal again within a quarter of a second is the copy a process group gets, not a second.
namespace vesk {

// From here on the two signals ask the run to stop instead of ending the program, and a pipe
// whose reader has gone fails the write instead of ending it.
void catch_stop_signals();
// The signal that asked the run to stop, 0 while none has.
int stop_signal();

}  // namespace vesk
