#pragma once
// How the checker's messages show what it read: texts in double quotes, cut to their first few
// dozen characters and their length when they are long (a 1 MB key is not echoed whole), and
// error numbers with their standard texts.
#include <cstdint>
#include <cstdio>
#include <string>

#include "machine/runtime_error.h"

namespace deskcheck {

// The first characters shown of a long input.
constexpr size_t kShownCharacters = 40;

inline std::string cut(const std::string& text) {
  if (text.size() <= kShownCharacters + 20) return text;
  return text.substr(0, kShownCharacters) + "... (" + std::to_string(text.size()) + " characters)";
}

inline std::string quote(const std::string& text) {
  if (text.size() <= kShownCharacters + 20) return "\"" + text + "\"";
  return "\"" + text.substr(0, kShownCharacters) + "...\" (" + std::to_string(text.size()) + " characters)";
}

// ASCII letters in lower case, for "case counts" hints.
inline std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// A byte as the messages write it: "1Ah".
inline std::string hex_byte(uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", b);
  return text;
}

inline std::string error_text(int number) {
  const std::string standard = vesk::standard_error_text(number);
  return "error " + std::to_string(number) + (standard.empty() ? "" : " (" + standard + ")");
}

}  // namespace deskcheck
