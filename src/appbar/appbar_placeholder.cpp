// Placeholder until the app bar lands.
#include "appbar/appbar.h"

namespace vesk {
void drawappbar() {}
void togglepanel() {}
void pollinput() {}
}  // namespace vesk
