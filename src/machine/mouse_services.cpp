// Placeholder until the bridge executor lands: the services talk to the driver directly.
#include "machine/machine.h"

namespace vesk {
void Machine::mousecall(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) { mouse.interrupt(ax, bx, cx, dx); }
int16_t Machine::mousereset() { int16_t ax = 0, bx = 0, cx = 0, dx = 0; mousecall(ax, bx, cx, dx); return ax; }
void Machine::mouseshow() { int16_t ax = 1, bx = 0, cx = 0, dx = 0; mousecall(ax, bx, cx, dx); }
void Machine::mousehide() { int16_t ax = 2, bx = 0, cx = 0, dx = 0; mousecall(ax, bx, cx, dx); }
void Machine::mousestatus(int16_t& left, int16_t& right, int16_t& x, int16_t& y) {
  host().consult(Consult::kMouseStatus);
  int16_t ax = 3, bx = 0, cx = 0, dx = 0;
  mousecall(ax, bx, cx, dx);
  left = (bx & 1) ? -1 : 0; right = (bx & 2) ? -1 : 0; x = cx; y = dx;
}
void Machine::mouselimits(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax) {
  int16_t ax = 7, bx = 0, cx = xmin, dx = xmax; mousecall(ax, bx, cx, dx);
  ax = 8; bx = 0; cx = ymin; dx = ymax; mousecall(ax, bx, cx, dx);
}
}  // namespace vesk
