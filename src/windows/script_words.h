#pragma once
// The words of window scripts, in one table that the interpreter runs by and deskcheck checks
// by: the command words with the kinds of their argument items, and the control words with the
// character layout of a control line and the rule that cuts its command part.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/bytes.h"
#include "machine/machine.h"

namespace vesk {

enum class CommandWordId { kBeep, kText, kShowvesk, kButton };
enum class ArgumentKind { kNumber, kText };

struct ScriptArgument {
  ArgumentKind kind;
  const char* name;  // for messages: "x", "caption"
};

constexpr size_t kMostArguments = 6;

// A command word: the item is exactly the word; its arguments are the items behind it in the
// window's file, read in this order.
struct CommandWord {
  const char* word;
  CommandWordId id;
  size_t argument_count;
  std::array<ScriptArgument, kMostArguments> arguments;
};

inline constexpr std::array<CommandWord, 4> kCommandWords = {{
    {"Beep", CommandWordId::kBeep, 0, {}},
    {"Text", CommandWordId::kText, 5,
     {{{ArgumentKind::kText, "text"},
       {ArgumentKind::kNumber, "x"},
       {ArgumentKind::kNumber, "y"},
       {ArgumentKind::kNumber, "colour"},
       {ArgumentKind::kText, "font"}}}},
    {"Showvesk", CommandWordId::kShowvesk, 3,
     {{{ArgumentKind::kText, "icon file"}, {ArgumentKind::kNumber, "x"}, {ArgumentKind::kNumber, "y"}}}},
    {"Button", CommandWordId::kButton, 6,
     {{{ArgumentKind::kNumber, "number"},
       {ArgumentKind::kText, "caption"},
       {ArgumentKind::kNumber, "x1"},
       {ArgumentKind::kNumber, "y1"},
       {ArgumentKind::kNumber, "x2"},
       {ArgumentKind::kNumber, "y2"}}}},
}};

// The command word that an item is, compared byte for byte; nullptr for any other item.
inline const CommandWord* find_command_word(const Bytes& item) {
  for (const CommandWord& c : kCommandWords)
    if (item == c.word) return &c;
  return nullptr;
}

// When a control line fires: while its button is held down, or while it is up and the
// script's window has the focus.
enum class ControlCondition { kButtonDown, kButtonUpInFocus };

// A control line is laid out by character position, counted from 1: the word, a separator
// that nobody looks at, a two-character button number, a comma and the command part.
struct ControlWord {
  const char* word;
  size_t length;
  size_t number_at;
  size_t command_at;
  ControlCondition condition;
};
constexpr size_t kControlNumberChars = 2;

inline constexpr std::array<ControlWord, 2> kControlWords = {{
    {"Controldown", 11, 13, 16, ControlCondition::kButtonDown},
    {"Controlup", 9, 11, 14, ControlCondition::kButtonUpInFocus},
}};

// The byte every control word begins with: a window that is not repainting reads only the
// items that begin with it, so a control word that began otherwise would never fire.
constexpr char kControlLead = 'C';
static_assert(std::all_of(kControlWords.begin(), kControlWords.end(),
                          [](const ControlWord& c) { return c.word[0] == kControlLead; }));

// count characters from position start (from 1); positions past the end are simply missing.
inline Bytes script_mid(const Bytes& text, size_t start, size_t count) {
  if (start > text.size()) return Bytes();
  return text.substr(start - 1, count);
}

inline bool begins_with(const Bytes& text, const ControlWord& control) {
  return text.size() >= control.length && text.compare(0, control.length, control.word) == 0;
}

// The control word that an item begins with, or nullptr.
inline const ControlWord* find_control_word(const Bytes& item) {
  for (const ControlWord& c : kControlWords)
    if (begins_with(item, c)) return &c;
  return nullptr;
}

// The button number of a control line: its two characters, as a number rounded to 16 bits.
inline int16_t control_button_number(const Bytes& line, const ControlWord& control) {
  return roundint(textvalue(script_mid(line, control.number_at, kControlNumberChars)));
}

// The command part runs at most as many characters as follow the first comma, so a one-digit
// number written straight before the comma costs the command its first character.
inline Bytes control_command_part(const Bytes& line, const ControlWord& control) {
  const size_t comma = line.find(',');
  const size_t after_comma = comma == Bytes::npos ? line.size() : line.size() - (comma + 1);
  return script_mid(line, control.command_at, after_comma);
}

}  // namespace vesk
