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
    case kDacReadIndex:
      read_index_ = value;
      read_component_ = 0;
      break;
    case kDacData:
      // The entry stays untouched until blue arrives; a write to 3C8h before that restarts at red
      // and abandons the partial colour.
      pending_[write_component_++] = value & 63;
      if (write_component_ == 3) {
        const DacEntry e{pending_[0], pending_[1], pending_[2]};
        // Compared before the overwrite, so storing the same colour again returns false.
        const bool changed = !(entries_[write_index_] == e);
        entries_[write_index_] = e;
        ++write_index_;  // uint8_t: 255 wraps to 0
        write_component_ = 0;
        return changed;
      }
      break;
    default:
      break;  // no other port is wired to anything the desktop can see
  }
  return false;
}

uint8_t VgaDac::read_data() {
  const DacEntry& e = entries_[read_index_];
  const uint8_t v = read_component_ == 0 ? e.red : read_component_ == 1 ? e.green : e.blue;
  // Reads keep their own index and component, so they never disturb a half-written colour.
  if (++read_component_ == 3) {
    read_component_ = 0;
    ++read_index_;
  }
  return v;
}

}  // namespace vesk
