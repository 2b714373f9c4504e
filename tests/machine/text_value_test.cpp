// textvalue and roundint: the decimal, hexadecimal and octal forms, type marks, the double
// range, and rounding halfway to even.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "machine/machine.h"
#include "support/error_of.h"

namespace vesk {
namespace {

using namespace std::string_literals;
using test::error_of;

TEST(TextValue, Forms) {
  // Hexadecimal and octal values up to FFFFh are taken as signed 16-bit numbers, so &H8000 is
  // -32768. Larger ones are taken as signed 32-bit numbers: &H10000 is 65536, but &HFFFFFFFF is
  // -1. An exponent without digits is ignored, so "1e-" is 1.
  const std::pair<std::string, double> cases[] = {
      {"1 2 3", 123},
      {"1 000", 1000},
      {"- 5", -5},
      {"+7", 7},
      {" \t\n42", 42},
      {"1.5E2", 150},
      {"1.5e+2", 150},
      {"25E-2", 0.25},
      {"1D2", 100},
      {"1e", 1},
      {"1e-", 1},
      {"5,", 5},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"-.5", -0.5},
      {"0001", 1},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"E5", 0},
      {"12abc", 12},
      {"&HFF", 255},
      {"&hff", 255},
      {"&H8000", -32768},
      {"&HFFFF", -1},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H0000000000000000001", 1},
      {"&O17", 15},
      {"&17", 15},
      {"&o177777", -1},
      {"&H", 0},
      {"&", 0},
      {"&9", 0},
      {"&H1 2", 1},  // no blanks inside a hexadecimal number
      {"  &H10", 16},
      {"5#", 5},
      {"5!", 5},
      {"5%", 5},
      {"-32768%", -32768},
      {"70000&", 70000},
      {"2.5#", 2.5},
      {"5 %", 5},  // a mark only counts directly behind the number
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"1e-400", 0},  // below the smallest double: towards 0
      {"0e99999999999", 0},
      {"0." + std::string(400, '0') + "1", 0},
      // 19 digits: only the first 18 take part (the full number would round up to 2^60 + 256).
      {"1152921504606847105", 1152921504606846976.0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(textvalue(text), value) << '"' << text << '"';
  EXPECT_EQ(textvalue("0.1"), 0.1) << "rounded to the nearest double";
  EXPECT_EQ(textvalue("1" + std::string(300, '0')), 1e300);
  // The literal is split because \02 would be read as a single octal escape.
  EXPECT_EQ(textvalue("1\0" "2"s), 1) << "00h ends a number";
}

TEST(TextValue, Errors) {
  // A type mark rejects an exponent even when the value would fit: 1e2% is error 13 although 100
  // is a small whole number. 40000% fails because % allows only 16 bits, while the forms above
  // accept 70000&.
  const std::pair<std::string, int> cases[] = {
      {"1.5%", 13},
      {"40000%", 13},
      {"1e2%", 13},
      {"1e2&", 13},
      {"1.5&", 13},
      {"1e400", 6},
      {"-1e400", 6},
      {"1.8e308", 6},
      {std::string(400, '9'), 6},
      {"1E999999999999999999999999", 6},
      {"&H100000000", 6},
      {"&O" + std::string(400, '7'), 6},
  };
  for (const auto& [text, number] : cases)
    EXPECT_EQ(error_of([&] { textvalue(text); }), number) << '"' << text << '"';
}

TEST(RoundInt, HalfwayToEvenInsideSixteenBits) {
  // The range is checked on the rounded value. -32768.5 goes to the even -32768 and fits, while
  // -32768.6 goes to -32769 and fails. At the top, 32767.4 fits, but 32767.5 rounds to 32768.
  const std::pair<double, int> cases[] = {
      {2.5, 2},     {3.5, 4},         {-2.5, -2},      {-3.5, -4},     {0.5, 0},
      {-0.5, 0},    {1.5, 2},         {2.4999, 2},     {2.5001, 3},    {32767.4, 32767},
      {-32768, -32768}, {-32768.5, -32768}, {-1, -1},  {0, 0}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(roundint(value), expected) << value;
  // Infinity and NaN give the same error 6 as values that are merely too large.
  const double out_of_range[] = {32767.5, 32768, -32768.6, -32769, 1e300, -1e300,
                                 std::numeric_limits<double>::infinity(), std::nan("")};
  for (double value : out_of_range) EXPECT_EQ(error_of([&] { roundint(value); }), 6) << value;
}

TEST(RoundInt, BuildsTheBridgeBytesFromTheirHexDigits) {
  EXPECT_EQ(roundint(textvalue("&H55")), 0x55);
  // Two hex digits stay positive: CAh is 202, because the sign appears only from 8000h on.
  EXPECT_EQ(roundint(textvalue("&HCA")), 0xCA);
  EXPECT_EQ(roundint(textvalue("&H00")), 0);
}

}  // namespace
}  // namespace vesk
