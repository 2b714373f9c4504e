// Placeholder until the window host lands.
#include "host/window_host.h"

namespace vesk {
std::unique_ptr<HostBase> make_window_host(const Options&, std::vector<ScriptCommand>) {
  throw NoDisplayError("the window is not built yet; use --headless");
}
}  // namespace vesk
