#pragma once
// A small real-mode executor: it runs the mouse driver's bridge routine the way a far call
// from the desktop would, in a tiny memory of one segment (code, data and stack alike):
//   0010h-0017h  the four 16-bit variables, AX, BX, CX, DX
//   0100h-02FFh  the routine's code, entered at 0100h
//   0300h-03FFh  the stack, SP 0400h before the call; the near addresses of the variables
//                pushed AX first, then the far return address
// It knows the instructions such a routine needs and nothing more: push/pop of the general
// registers, push ds/es and pop es, mov between a register and a register or [base+disp],
// int 33h (the mouse driver) and retf. Anything else (another opcode or interrupt, a memory
// access outside the segment, running off the end of the code, a return that does not take
// the stack back to where the caller left it) is an illegal function call (5).
#include <array>
#include <cstdint>

#include "machine/bytes.h"
#include "machine/mouse_driver.h"

namespace vesk {

class RealModeExecutor {
 public:
  explicit RealModeExecutor(MouseDriver& driver) : driver_(driver) {}

  // Far-calls code with the addresses of four variables that hold ax, bx, cx and dx; they come
  // back as the routine left them.
  void far_call(const Bytes& code, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);

 private:
  enum Reg { kAX, kCX, kDX, kBX, kSP, kBP, kSI, kDI };  // the 8086's register numbering

  uint16_t fetch8();
  uint16_t fetch16();
  uint16_t read16(uint32_t address) const;
  void write16(uint32_t address, uint16_t value);
  void push(uint16_t value);
  uint16_t pop();
  // The memory operand of a mod-reg-r/m byte; false when it names a register (mod 11).
  bool operand_address(uint8_t modrm, uint16_t& address);
  void move_word(bool to_register);
  void interrupt(uint8_t number);
  void step();

  MouseDriver& driver_;
  std::array<uint8_t, 0x400> memory_{};
  std::array<uint16_t, 8> reg_{};
  uint16_t ds_ = 0, es_ = 0;
  uint16_t ip_ = 0;
  uint32_t code_end_ = 0;
  bool returned_ = false;
  uint16_t return_ip_ = 0, return_cs_ = 0;
};

}  // namespace vesk
