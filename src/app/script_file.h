#pragma once
// Reading the input script named on the command line: a file, a device or standard input.
#include <cstddef>
#include <istream>
#include <string>

namespace vesk {

// A script is typed or recorded: 4 MiB hold hours of recorded input, and anything larger is a
// wrong file (a picture, a device that never ends) that would otherwise fill the memory.
constexpr size_t kMostScriptBytes = 4u << 20;

// The bytes of FILE ("-": STDIN); throws UsageError naming the file when it cannot be read or
// holds more than kMostScriptBytes.
std::string read_script(const std::string& file, std::istream& stdin_stream);

}  // namespace vesk
