#pragma once
// The window host: the PC shown in an SDL window with its speaker on the sound device.
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/host_base.h"
#include "host/script_runner.h"

namespace vesk {

// What the window host is asked for: the run's output files, the pace and the window's size.
struct WindowSettings {
  HostOutputs outputs;
  int speed = 1000;         // mouse status answers a second; 0 for no pacing
  int scale = 0;            // 0: the largest that fits
  bool fullscreen = false;
  // The machine's own pauses (the boot picture, the shutdown) pass at once while nobody holds a
  // key or button and no tone sounds: the clock jumps over them as the headless host's does.
  bool skip_waits = false;
};

// Opens the window; throws NoDisplayError without a display.
std::unique_ptr<HostBase> make_window_host(const WindowSettings& settings, ScriptRunner script);

}  // namespace vesk
