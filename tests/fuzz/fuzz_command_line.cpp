// Fuzz target: command lines of any words. The input is the arguments, each ended by a NUL
// byte. Reading them gives options or a UsageError; the check of the options' paths only looks
// at the file system (it makes, opens or changes nothing) and refuses with a UsageError or
// passes. Anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<std::string> words = {"vesk"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += char(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  try {
    const vesk::Options o = vesk::parse_command_line(int(words.size()), argv.data());
    if (o.scale < 0 || o.scale > 16 || o.speed < 0) abort();
    if (o.month < 0 || o.month > 12 || o.day < 0 || o.day > 31) abort();
    vesk::check_option_paths(o);
  } catch (const vesk::UsageError&) {
  }
  return 0;
}
