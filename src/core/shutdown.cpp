// Placeholder until the shutdown lands.
#include "core/shutdown.h"

#include "core/desktop_state.h"

namespace vesk {
void shutdown() {
  pc().setscreen(0);
  throw ProgramEnd{0};
}
}  // namespace vesk
