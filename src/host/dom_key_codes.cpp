// KeyboardEvent.code values as the UI Events code table names them, by USB usage.
#include "host/dom_key_codes.h"

namespace vesk {
namespace {

// Turns a browser's key code into a USB usage number. Letters, digits, keypad digits and function
// keys are computed from the first usage of their run; what is left is looked up by exact,
// case-sensitive match in a table, and 0 means no match. Num Lock is judged apart from this, from
// the typed text alone.
struct CodeUsage {
  std::string_view code;
  int usage;
};

constexpr CodeUsage kNamedKeys[] = {
    {"Enter", 40},        {"Escape", 41},        {"Backspace", 42},     {"Tab", 43},
    {"Space", 44},        {"Minus", 45},         {"Equal", 46},         {"BracketLeft", 47},
    {"BracketRight", 48}, {"Backslash", 49},     {"Semicolon", 51},     {"Quote", 52},
    {"Backquote", 53},    {"Comma", 54},         {"Period", 55},        {"Slash", 56},
    {"CapsLock", 57},     {"PrintScreen", 70},   {"ScrollLock", 71},    {"Pause", 72},
    {"Insert", 73},       {"Home", 74},          {"PageUp", 75},        {"Delete", 76},
    {"End", 77},          {"PageDown", 78},      {"ArrowRight", 79},    {"ArrowLeft", 80},
    {"ArrowDown", 81},    {"ArrowUp", 82},       {"NumLock", 83},       {"NumpadDivide", 84},
    {"NumpadMultiply", 85}, {"NumpadSubtract", 86}, {"NumpadAdd", 87},  {"NumpadEnter", 88},
    {"NumpadDecimal", 99}, {"IntlBackslash", 100}, {"ControlLeft", 224}, {"ShiftLeft", 225},
    {"AltLeft", 226},     {"MetaLeft", 227},     {"ControlRight", 228}, {"ShiftRight", 229},
    {"AltRight", 230},    {"MetaRight", 231},
    // Older browsers name the GUI keys after the system.
    {"OSLeft", 227},      {"OSRight", 231},
};

// The first usage of each run. In both digit runs 0 follows 9, so "Digit0" is 30 + 9 = 39 and
// "Numpad0" is 89 + 9 = 98.
constexpr int kUsageA = 4, kUsage1 = 30, kUsageF1 = 58, kUsageKeypad1 = 89;

// The number behind a prefix ("F" "12"), -1 when there is none or it is above most.
int number_after(std::string_view code, std::string_view prefix, int most) {
  // A bare prefix is turned away here; it would otherwise read as number 0.
  if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return -1;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    // Testing n before it grows stops a long row of digits before it can overflow.
    if (c < '0' || c > '9' || n > most) return -1;
    n = n * 10 + (c - '0');
  }
  return n <= most ? n : -1;
}

}  // namespace

int usage_of_dom_code(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return kUsageA + (code[3] - 'A');
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return code[5] == '0' ? kUsage1 + 9 : kUsage1 + (code[5] - '1');
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
    return code[6] == '0' ? kUsageKeypad1 + 9 : kUsageKeypad1 + (code[6] - '1');
  // At least 1 rules out both -1 and "F0"; "F12" gives 58 + 12 - 1 = 69.
  if (const int f = number_after(code, "F", 12); f >= 1) return kUsageF1 + f - 1;
  for (const CodeUsage& k : kNamedKeys)
    if (k.code == code) return k.usage;
  return 0;
}

// Only meaningful for a keypad digit key: a typed "a" also has length 1.
bool num_lock_of_dom_key(std::string_view key) { return key.size() == 1; }

}  // namespace vesk
