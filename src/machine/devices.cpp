// The tick counter, the timed wait, the speaker, the keyboard poll and the date.
#include <cmath>
#include <cstdio>
#include <ctime>

#include "machine/machine.h"
#include "machine/pit_timer.h"

namespace vesk {
namespace {
// Whole numbers below 1e15 print without a point or exponent, others with six significant digits:
// 440 gives "440", 1234.567 gives "1234.57".
std::string number_text(double v) {
  char buf[32];
  if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

int Machine::tickbyte() {
  host_.consult(Consult::kTickRead);
  return int(ticks_at(host_.now_us()) & 0xFF);
}

// Counts from the start of the current tick, so the wait can fall short by up to one tick: 18
// ticks asked for midway through tick 100 end as tick 118 starts. Zero ticks wait for a key with
// no time limit.
void Machine::waitsecs(int32_t seconds) {
  const uint64_t ticks = wait_ticks(seconds);
  if (ticks == 0) {
    host_.wait_until(Host::kForever, WaitEnd::kAtTimeOrKeyPress);
    return;
  }
  const uint64_t start = ticks_at(host_.now_us());
  host_.wait_until(tick_start_us(start + ticks), WaitEnd::kAtTimeOrKeyPress);
}

void Machine::tone(double hertz, double ticks) {
  // Written as a negated range so that NaN is refused too.
  if (!(ticks >= 0 && ticks < 65536)) raise_error(err::kIllegalFunctionCall);
  if (ticks == 0) {
    host_.tone_stop(host_.now_us());
    tone_end_us_ = host_.now_us();
    return;
  }
  // A tone still sounding is waited out, and a key press does not cut this short; the new tone
  // itself then plays on after the return.
  if (host_.now_us() < tone_end_us_) host_.wait_until(tone_end_us_, WaitEnd::kAtTime);
  const uint64_t start = host_.now_us();
  tone_end_us_ = start + uint64_t(std::llround(ticks_to_us(ticks)));
  host_.trace("tone " + number_text(hertz) + " " + number_text(ticks));
  host_.tone_start(hertz, start, tone_end_us_);
}

Bytes Machine::pollkey() {
  host_.consult(Consult::kKeyPoll);
  return keyboard_.pollkey();
}

Bytes Machine::datetext() const {
  int m = config_.month, d = config_.day, y = config_.year;
  if (y == 0) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m = local.tm_mon + 1;
    d = local.tm_mday;
    y = local.tm_year + 1900;
  }
  char buf[16];
  // The remainders bound each field's width: year 12024 prints as 2024.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", m % 100, d % 100, y % 10000);
  return buf;
}

}  // namespace vesk
