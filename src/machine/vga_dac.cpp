// The DAC's index and auto-increment rules.
#include "machine/vga_dac.h"

namespace vesk {

void VgaDac::set_entry(int index, DacEntry e) {
  // Masking wraps rather than clamps: index 256 lands on entry 0, and an intensity of 64 becomes
  // 0, not 63.
  entries_[size_t(index & 0xFF)] = {uint8_t(e.red & 63), uint8_t(e.green & 63), uint8_t(e.blue & 63)};
}

bool VgaDac::write_port(uint16_t port, uint8_t value) {
  switch (port) {
    case kDacWriteIndex:
      write_index_ = value;
      write_component_ = 0;
      break;
    case kDacData:
      pending_[write_component_++] = value & 63;
      if (write_component_ == 3) {
        const DacEntry e{pending_[0], pending_[1], pending_[2]};
        const bool changed = !(entries_[write_index_] == e);
        entries_[write_index_] = e;
        ++write_index_;  // uint8_t: 255 wraps to 0
        write_component_ = 0;
        return changed;
      }
      break;
    default:
      break;  // no other port (3C7h included: the desktop never reads back) changes what it sees
  }
  return false;
}

}  // namespace vesk
