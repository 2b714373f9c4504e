// The machine as a whole: wiring its devices to the host.
#include "machine/machine.h"
#include "machine/pointer_position.h"
#include "machine/screen_modes.h"
#include "machine/usb_keys.h"

namespace vesk {

// The host is held by reference and must outlive the machine. Disk throws when desk_dir is no
// directory, and the host is then never connected.
Machine::Machine(Host& host, const MachineConfig& config)
    : screen_(host), mouse_(config.mouse_installed), disk_(config.desk_dir), host_(host), config_(config) {
  // Done last, when every member is built, because the host may call back through either interface
  // from here on.
  host_.connect(*this, *this);
}

Machine::~Machine() = default;

void Machine::mouse_button(MouseButton button, bool down) {
  mouse_.set_button(button == MouseButton::kLeft ? 0 : button == MouseButton::kRight ? 1 : 2, down);
}

PcKey Machine::key_of_usage(int usage, bool num_lock) const { return pc_key_of_usage(usage, num_lock); }

PcKey Machine::key_of_char(char c) const { return pc_key_of_char(c); }

void Machine::mouse_position_at(int x, int y, int picture_width, int picture_height, int& mouse_x,
                                int& mouse_y) const {
  mouse_position_of_pixel(x, y, picture_width, picture_height, mouse_x, mouse_y);
}

// Screen rows count from 1, and every row ends in a newline, the last one included.
std::string Machine::text_lines() const {
  std::string out;
  for (int line = 1; line <= screen_.text_rows(); ++line) out += screen_.text_line(line) + '\n';
  return out;
}

}  // namespace vesk
