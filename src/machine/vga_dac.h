#pragma once
// The VGA DAC: 256 colour registers of three 6-bit intensities.
//   3C8h  write index: the entry that the next three 3C9h writes fill
//   3C9h  data: red, green, blue in turn (low 6 bits kept); after blue the index advances,
//         wrapping from 255 to 0
//   3C7h  read index: the desktop sets it but never reads the DAC back, so it is not kept
// entry() looks at a register without moving any index, for screenshots and tests.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vesk {

constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;

struct DacEntry {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const DacEntry&) const = default;
};

class VgaDac {
 public:
  // True when the write gave an entry a new colour.
  bool write_port(uint16_t port, uint8_t value);
  const DacEntry& entry(int index) const { return entries_[size_t(index & 0xFF)]; }
  void set_entry(int index, DacEntry e);
  const uint8_t* raw() const { return &entries_[0].red; }

 private:
  std::array<DacEntry, 256> entries_{};
  uint8_t write_index_ = 0, write_component_ = 0;
  uint8_t pending_[3] = {};
};

static_assert(sizeof(DacEntry) == 3, "the DAC table is read as bytes");

}  // namespace vesk
