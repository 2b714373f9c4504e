// Placeholder until frames land.
#include "draw/drawframe.h"

namespace vesk {
void drawframe(int16_t, int16_t, int16_t, int16_t, const Bytes&, int16_t) {}
}
