// textvalue: the number at the start of a text (decimal with blanks inside, &H hexadecimal,
// &O octal, type marks), and roundint: its rounding to 16 bits, halfway to the even integer.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "machine/machine.h"

namespace vesk {
namespace {

constexpr int kSignificantDigits = 18;
// Exponents are clamped far beyond the double range, so that no sum of them can overflow.
constexpr int64_t kExponentClamp = 1'000'000;
constexpr uint64_t kLargestWord = 0xFFFF;
// Up to 15 digits and 10^22 both fit a double exactly.
constexpr int kExactDigits = 15;
constexpr int64_t kExactPower = 22;
constexpr double kPowersOfTen[kExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kLargestLong = 0xFFFF'FFFF;

// Converts the digits and exponent in [begin, end) to the nearest double; false when the
// value is beyond the range of a double either way. libc++ before 20 has no from_chars for
// double, so there the C library converts (the program never changes the C locale).
bool decimal_to_double(char* begin, char* end, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
  *end = '\0';
  errno = 0;
  value = std::strtod(begin, nullptr);
  // strtod also reports a result that lost precision to subnormals; only 0 and infinity are out of range.
  return !(errno == ERANGE && (value == 0.0 || std::isinf(value)));
#else
  return std::from_chars(begin, end, value).ec != std::errc::result_out_of_range;
#endif
}

bool is_blank(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
uint8_t upper(uint8_t c) { return (c >= 'a' && c <= 'z') ? uint8_t(c - 'a' + 'A') : c; }

int digit_in_base(uint8_t c, int base) {
  c = upper(c);
  int d = -1;
  if (is_digit(c)) d = c - '0';
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d < base ? d : -1;
}

// A type mark directly behind a number: "#" and "!" fit anything; "%" only a whole number in
// 16 bits; "&" only a whole number.
void check_type_mark(const Bytes& text, size_t at, bool whole, double value) {
  if (at >= text.size()) return;
  const char mark = text[at];
  if (mark == '%' && !(whole && value >= -32768.0 && value <= 32767.0)) raise_error(err::kTypeMismatch);
  if (mark == '&' && !whole) raise_error(err::kTypeMismatch);
}

// &H and &O numbers: up to FFFF hex a 16-bit two's complement value, above it a 32-bit one.
double based_value(const Bytes& text, size_t i, int base) {
  uint64_t v = 0;
  bool too_big = false;
  for (; i < text.size(); ++i) {
    const int d = digit_in_base(uint8_t(text[i]), base);
    if (d < 0) break;
    if (!too_big) v = v * uint64_t(base) + uint64_t(d);
    if (v > kLargestLong) too_big = true;
  }
  if (too_big) raise_error(err::kOverflow);
  const double value = v <= kLargestWord ? double(int16_t(uint16_t(v))) : double(int32_t(uint32_t(v)));
  check_type_mark(text, i, true, value);
  return value;
}

// The decimal form: sign, digits, point, digits, exponent (E or D), blanks ignored anywhere.
// The first 18 significant digits are kept; the rest only move the decimal point.
double decimal_value(const Bytes& text, size_t i) {
  enum class Step { kStart, kMantissa, kExponentSign, kExponentDigits };
  Step step = Step::kStart;
  bool negative = false, seen_point = false, seen_exponent = false, seen_digit = false;
  bool exponent_negative = false;
  char digits[kSignificantDigits + 24];
  int kept = 0;
  int64_t shift = 0, exponent = 0;
  size_t number_end = i;  // just behind the last character that belongs to the number
  for (; i < text.size(); ++i) {
    const uint8_t c = uint8_t(text[i]);
    if (is_blank(c)) continue;
    if (step == Step::kStart) {
      step = Step::kMantissa;
      if (c == '+' || c == '-') {
        negative = c == '-';
        number_end = i + 1;
        continue;
      }
    }
    if (step == Step::kMantissa) {
      if (is_digit(c)) {
        seen_digit = true;
        if (kept == 0 && c == '0') {
          if (seen_point && shift > -kExponentClamp) --shift;
        } else if (kept < kSignificantDigits) {
          digits[kept++] = char(c);
          if (seen_point) --shift;
        } else if (!seen_point && shift < kExponentClamp) {
          ++shift;
        }
      } else if (c == '.' && !seen_point) {
        seen_point = true;
      } else if (upper(c) == 'E' || upper(c) == 'D') {
        seen_exponent = true;
        step = Step::kExponentSign;
      } else {
        break;
      }
      number_end = i + 1;
      continue;
    }
    if (step == Step::kExponentSign) {
      step = Step::kExponentDigits;
      if (c == '+' || c == '-') {
        exponent_negative = c == '-';
        number_end = i + 1;
        continue;
      }
    }
    if (!is_digit(c)) break;
    if (exponent < kExponentClamp) exponent = exponent * 10 + (c - '0');
    number_end = i + 1;
  }
  if (!seen_digit) return 0.0;  // letters, a lone sign, nothing: 0, not an error

  double value = 0.0;
  if (kept > 0) {
    const int64_t power = shift + (exponent_negative ? -exponent : exponent);
    if (kept <= kExactDigits && power >= -kExactPower && power <= kExactPower) {
      // The digits and the power of ten are both exact doubles, so one multiplication or
      // division rounds the value correctly: the common short numbers need no parsing.
      uint64_t whole = 0;
      for (int k = 0; k < kept; ++k) whole = whole * 10 + uint64_t(digits[k] - '0');
      value = power >= 0 ? double(whole) * kPowersOfTen[power] : double(whole) / kPowersOfTen[-power];
      if (negative) value = -value;
      check_type_mark(text, number_end, !seen_point && !seen_exponent, value);
      return value;
    }
    // "ddd...e-123": the kept digits as a whole number and the power of ten behind them.
    char* end = digits + kept;
    *end++ = 'e';
    end = std::to_chars(end, digits + sizeof digits, power).ptr;
    if (!decimal_to_double(digits, end, value)) {
      if (power > 0) raise_error(err::kOverflow);
      value = 0.0;  // below the smallest double: it underflows to 0
    }
    if (std::isinf(value)) raise_error(err::kOverflow);
    if (negative) value = -value;
  }
  check_type_mark(text, number_end, !seen_point && !seen_exponent, value);
  return value;
}

}  // namespace

double textvalue(const Bytes& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i < text.size() && text[i] == '&') {
    const uint8_t form = i + 1 < text.size() ? upper(uint8_t(text[i + 1])) : 0;
    if (form == 'H') return based_value(text, i + 2, 16);
    if (form == 'O') return based_value(text, i + 2, 8);
    return based_value(text, i + 1, 8);  // "&17": the character behind "&" is the first digit
  }
  return decimal_value(text, i);
}

int16_t roundint(double value) {
  // NaN fails the comparison too.
  if (!(value > -32769.0 && value < 32768.0)) raise_error(err::kOverflow);
  // Inside this range the part behind the point is exact, so the halfway test is too.
  int32_t whole = int32_t(value);  // towards zero
  const double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && (whole & 1))) ++whole;
  else if (rest < -0.5 || (rest == -0.5 && (whole & 1))) --whole;
  if (whole < -32768 || whole > 32767) raise_error(err::kOverflow);
  return int16_t(whole);
}

}  // namespace vesk
