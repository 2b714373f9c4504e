#pragma once
// A drawing coordinate: an integer as it is, or a single-precision real rounded to the nearest
// integer (halfway to the even one); the low 16 bits count either way.
#include <cmath>
#include <concepts>
#include <cstdint>

namespace vesk {

struct Coord {
  int16_t value = 0;
  Coord() = default;
  template <std::integral T>
  Coord(T v) : value(int16_t(uint16_t(uint64_t(int64_t(v)) & 0xFFFF))) {}  // NOLINT: implicit on purpose
  template <std::floating_point T>
  Coord(T v) : value(round_real(double(v))) {}  // NOLINT
  static int16_t round_real(double v) {
    const double r = std::nearbyint(v);  // the default rounding mode goes halfway to even
    if (!std::isfinite(r)) return 0;
    const double low = std::fmod(r, 65536.0);
    return int16_t(uint16_t(uint64_t(int64_t(low)) & 0xFFFF));
  }
};

}  // namespace vesk
