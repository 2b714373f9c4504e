// The machine as a whole: wiring its devices to the host.
#include "machine/machine.h"
#include "host/screen_modes.h"

namespace vesk {

Machine::Machine(Host& host, const MachineConfig& config)
    : screen_(host), mouse_(config.mouse_installed), disk_(config.desk_dir), host_(host), config_(config) {
  host_.connect(*this, *this);
}

Machine::~Machine() = default;

void Machine::mouse_button(MouseButton button, bool down) {
  mouse_.set_button(button == MouseButton::kLeft ? 0 : button == MouseButton::kRight ? 1 : 2, down);
}

Picture Machine::picture() const {
  Picture p;
  screen_.fill_picture(p);
  if (screen_.mode() != kTextMode && mouse_.visible()) {
    p.pointer_visible = true;
    // In mode 13 the driver counts 640 columns on a 320-pixel screen_.
    p.pointer_x = screen_.mode() == kPictureMode ? mouse_.x() / 2 : mouse_.x();
    p.pointer_y = mouse_.y();
    p.pointer_screen_mask = MouseDriver::kArrowScreenMask.data();
    p.pointer_cursor_mask = MouseDriver::kArrowCursorMask.data();
  }
  return p;
}

}  // namespace vesk
