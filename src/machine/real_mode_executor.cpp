// The real-mode executor that runs the mouse bridge routine: fetch, decode, and the handful
// of 8086 instructions it knows.
#include "machine/real_mode_executor.h"

#include "machine/runtime_error.h"

namespace vesk {
namespace {

constexpr uint16_t kVariables = 0x0010;  // AX, BX, CX, DX, one word each
constexpr uint16_t kCodeStart = 0x0100;
constexpr uint16_t kCodeLimit = 0x0300;  // the stack begins here
constexpr uint16_t kStackTop = 0x0400;
constexpr uint16_t kDataSegment = 0x2000;  // the segment's number, as push ds sees it
// The caller's far return address and frame pointer, which the routine must hand back.
constexpr uint16_t kReturnSegment = 0x1000, kReturnOffset = 0x0ABC, kCallerBP = 0x0F0E;
// No routine the executor is meant for needs more; a longer run is a routine gone wrong.
constexpr int kMostSteps = 1000;

constexpr uint8_t kInterruptMouse = 0x33;

namespace op {
constexpr uint8_t kPushES = 0x06, kPopES = 0x07, kPushDS = 0x1E;
constexpr uint8_t kPushReg = 0x50, kPopReg = 0x58;  // + register number
constexpr uint8_t kMovToRM = 0x89, kMovFromRM = 0x8B;
constexpr uint8_t kRetfImm = 0xCA, kRetf = 0xCB, kInt = 0xCD;
}  // namespace op

[[noreturn]] void illegal() { raise_error(err::kIllegalFunctionCall); }

}  // namespace

uint16_t RealModeExecutor::fetch8() {
  if (ip_ < kCodeStart || ip_ >= code_end_) illegal();  // ran off the end of the code
  return memory_[ip_++];
}

uint16_t RealModeExecutor::fetch16() {
  const uint16_t low = fetch8();
  return uint16_t(low | (fetch8() << 8));
}

uint16_t RealModeExecutor::read16(uint32_t address) const {
  if (address + 1 >= memory_.size()) illegal();
  return uint16_t(memory_[address] | (memory_[address + 1] << 8));
}

void RealModeExecutor::write16(uint32_t address, uint16_t value) {
  if (address + 1 >= memory_.size()) illegal();
  memory_[address] = uint8_t(value);
  memory_[address + 1] = uint8_t(value >> 8);
}

void RealModeExecutor::push(uint16_t value) {
  reg_[kSP] = uint16_t(reg_[kSP] - 2);
  write16(reg_[kSP], value);
}

uint16_t RealModeExecutor::pop() {
  const uint16_t value = read16(reg_[kSP]);
  reg_[kSP] = uint16_t(reg_[kSP] + 2);
  return value;
}

bool RealModeExecutor::operand_address(uint8_t modrm, uint16_t& address) {
  const int mod = modrm >> 6, rm = modrm & 7;
  if (mod == 3) return false;
  static constexpr int8_t kBase[8][2] = {{kBX, kSI}, {kBX, kDI}, {kBP, kSI}, {kBP, kDI},
                                         {kSI, -1},  {kDI, -1},  {kBP, -1},  {kBX, -1}};
  uint16_t a = 0;
  if (mod == 0 && rm == 6) {
    a = fetch16();  // a plain 16-bit address
  } else {
    a = reg_[size_t(kBase[rm][0])];
    if (kBase[rm][1] >= 0) a = uint16_t(a + reg_[size_t(kBase[rm][1])]);
    if (mod == 1) a = uint16_t(a + uint16_t(int16_t(int8_t(fetch8()))));
    if (mod == 2) a = uint16_t(a + fetch16());
  }
  address = a;
  return true;
}

void RealModeExecutor::move_word(bool to_register) {
  const uint8_t modrm = uint8_t(fetch8());
  const size_t r = (modrm >> 3) & 7;
  uint16_t address;
  if (!operand_address(modrm, address)) {
    const size_t other = modrm & 7;
    if (to_register) reg_[r] = reg_[other];
    else reg_[other] = reg_[r];
    return;
  }
  if (to_register) reg_[r] = read16(address);
  else write16(address, reg_[r]);
}

void RealModeExecutor::interrupt(uint8_t number) {
  if (number != kInterruptMouse) illegal();
  int16_t ax = int16_t(reg_[kAX]), bx = int16_t(reg_[kBX]), cx = int16_t(reg_[kCX]), dx = int16_t(reg_[kDX]);
  driver_.interrupt(ax, bx, cx, dx);
  reg_[kAX] = uint16_t(ax);
  reg_[kBX] = uint16_t(bx);
  reg_[kCX] = uint16_t(cx);
  reg_[kDX] = uint16_t(dx);
}

void RealModeExecutor::step() {
  const uint8_t opcode = uint8_t(fetch8());
  if (opcode >= op::kPushReg && opcode < op::kPushReg + 8) {
    // push sp stores the value after the decrement, as the 80286 and later do.
    const size_t r = opcode - op::kPushReg;
    if (r == kSP) push(uint16_t(reg_[kSP] - 2));
    else push(reg_[r]);
    return;
  }
  if (opcode >= op::kPopReg && opcode < op::kPopReg + 8) {
    reg_[opcode - op::kPopReg] = pop();
    return;
  }
  switch (opcode) {
    case op::kPushDS: push(ds_); return;
    case op::kPushES: push(es_); return;
    case op::kPopES: es_ = pop(); return;
    case op::kMovToRM: move_word(false); return;
    case op::kMovFromRM: move_word(true); return;
    case op::kInt: interrupt(uint8_t(fetch8())); return;
    case op::kRetf:
    case op::kRetfImm: {
      const uint16_t release = opcode == op::kRetfImm ? fetch16() : 0;
      return_ip_ = pop();
      return_cs_ = pop();
      reg_[kSP] = uint16_t(reg_[kSP] + release);
      returned_ = true;
      return;
    }
    default: illegal();
  }
}

void RealModeExecutor::far_call(const Bytes& code, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  if (code.size() > size_t(kCodeLimit - kCodeStart)) illegal();
  memory_.fill(0);
  for (size_t i = 0; i < code.size(); ++i) memory_[kCodeStart + i] = uint8_t(code[i]);
  code_end_ = kCodeStart + uint32_t(code.size());
  const int16_t* in[4] = {&ax, &bx, &cx, &dx};
  for (int i = 0; i < 4; ++i) write16(kVariables + 2 * i, uint16_t(*in[i]));

  reg_.fill(0);
  ds_ = es_ = kDataSegment;
  reg_[kSP] = kStackTop;
  reg_[kBP] = kCallerBP;
  for (int i = 0; i < 4; ++i) push(uint16_t(kVariables + 2 * i));
  push(kReturnSegment);
  push(kReturnOffset);
  ip_ = kCodeStart;
  returned_ = false;

  for (int steps = 0; !returned_; ++steps) {
    if (steps == kMostSteps) illegal();
    step();
  }
  // The caller's stack and frame must be as they were before it pushed the addresses.
  if (return_ip_ != kReturnOffset || return_cs_ != kReturnSegment || reg_[kSP] != kStackTop || reg_[kBP] != kCallerBP)
    illegal();
  ax = int16_t(read16(kVariables));
  bx = int16_t(read16(kVariables + 2));
  cx = int16_t(read16(kVariables + 4));
  dx = int16_t(read16(kVariables + 6));
}

}  // namespace vesk
