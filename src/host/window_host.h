#pragma once
// The window host: the PC shown in an SDL window with its speaker on the sound device.
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/command_line.h"
#include "host/host_base.h"
#include "host/input_script.h"

namespace vesk {

// There is no display to open a window on.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens the window; throws NoDisplayError without a display.
std::unique_ptr<HostBase> make_window_host(const Options& options, std::vector<ScriptCommand> script);

}  // namespace vesk
