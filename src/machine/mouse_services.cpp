// The mouse services: mousecall runs the desktop's bridge routine, which raises interrupt 33h,
// and the five routines built on it each hand the driver one zeroed register block.
#include <cstdint>

#include "machine/machine.h"
#include "machine/mouse_bridge_table.h"
#include "machine/real_mode_executor.h"

namespace vesk {
namespace {

// The bridge routine the executor is built for. Any other bytes in mousecode, even one changed
// displacement, would hand the driver the wrong variables, so they never run.
bool is_bridge_routine(const Bytes& code) {
  static const Bytes kBridgeRoutine = mouse_bridge_bytes();
  return code == kBridgeRoutine;
}

namespace service = mouse_service;
constexpr int16_t kLeftButton = 1, kRightButton = 2;

}  // namespace

void Machine::mousecall(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  if (!mousecode_ || !is_bridge_routine(*mousecode_)) raise_error(err::kIllegalFunctionCall);
  RealModeExecutor(mouse_).far_call(*mousecode_, ax, bx, cx, dx);
}

int16_t Machine::mousereset() {
  int16_t ax = service::kReset, bx = 0, cx = 0, dx = 0;
  mousecall(ax, bx, cx, dx);
  return ax;  // without a driver nothing answers and AX stays 0
}

void Machine::mouseshow() {
  int16_t ax = service::kShow, bx = 0, cx = 0, dx = 0;
  mousecall(ax, bx, cx, dx);
}

void Machine::mousehide() {
  int16_t ax = service::kHide, bx = 0, cx = 0, dx = 0;
  mousecall(ax, bx, cx, dx);
}

void Machine::mousestatus(int16_t& left, int16_t& right, int16_t& x, int16_t& y) {
  host().consult(Consult::kMouseStatus);
  int16_t ax = service::kStatus, bx = 0, cx = 0, dx = 0;
  mousecall(ax, bx, cx, dx);
  left = (bx & kLeftButton) ? -1 : 0;
  right = (bx & kRightButton) ? -1 : 0;
  x = cx;
  y = dx;
}

void Machine::mouselimits(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax) {
  int16_t ax = service::kHorizontalRange, bx = 0, cx = xmin, dx = xmax;
  mousecall(ax, bx, cx, dx);
  ax = service::kVerticalRange;
  bx = 0;
  cx = ymin;
  dx = ymax;
  mousecall(ax, bx, cx, dx);
}

}  // namespace vesk
