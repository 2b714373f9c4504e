#pragma once
// One run of the desktop on a host: the machine the options set up, the desktop's state, the
// program from its entry to its end. The vesk program and the web page both run it so.
#include "app/command_line.h"
#include "host/host_base.h"
#include "host/host_tap.h"
#include "machine/machine.h"

namespace vesk {

constexpr int kStatusFatal = 1, kStatusUsage = 2;

// The machine that the options ask for, on the desktop directory they name.
MachineConfig machine_config(const Options& options);

// Runs the desktop on a new machine until the program, the host or the error trap ends it,
// puts the end in the trace and writes the host's outputs. Returns the exit status: the
// program's own, 0 when the host ended the run, kStatusFatal when the error trap failed.
// A failure of the host itself (an output that cannot be written) is thrown once the other
// outputs are written. With watch files the session is also recorded or filmed.
int run_desktop(HostBase& host, const MachineConfig& config, const WatchFiles& watch = {});

}  // namespace vesk
