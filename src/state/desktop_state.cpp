// The current desktop and machine.
#include "state/desktop_state.h"

namespace vesk {

DesktopState* g_desk = nullptr;
Machine* g_pc = nullptr;

DeskInstall::DeskInstall(DesktopState& state, Machine& machine)
    : old_state_(g_desk), old_machine_(g_pc), machine_(machine), old_bridge_(machine.mouse_bridge()) {
  g_desk = &state;
  g_pc = &machine;
  machine.set_mouse_bridge(&state.mousecode);
}

// The machine may outlive this state: it must not keep running bytes of a state that is gone.
DeskInstall::~DeskInstall() {
  machine_.set_mouse_bridge(old_bridge_);
  g_desk = old_state_;
  g_pc = old_machine_;
}

}  // namespace vesk
