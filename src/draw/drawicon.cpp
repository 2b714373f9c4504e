// Placeholder until icons land.
#include "draw/drawicon.h"

namespace vesk {
void drawicon(const Bytes&, int16_t, int16_t) {}
}
