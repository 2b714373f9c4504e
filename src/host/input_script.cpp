// Reading the input script: every line is checked before the run, so a run never stops halfway
// on a typing mistake.
#include "host/input_script.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "host/usb_usages.h"

namespace vesk {
namespace {

// By USB usage; the left one of the keys a keyboard has twice.
struct NamedKey { const char* name; int usage; };
constexpr NamedKey kNamedKeys[] = {
    {"Enter", usb::kEnter}, {"Esc", 41}, {"Tab", 43}, {"Backspace", 42}, {"Space", 44},
    {"Up", 82}, {"Down", 81}, {"Left", 80}, {"Right", 79}, {"Home", 74}, {"End", 77},
    {"PgUp", 75}, {"PgDn", 78}, {"Ins", 73}, {"Del", 76}, {"Shift", 225}, {"Ctrl", 224},
    {"Alt", 226},
};
constexpr int kUsageF1 = 58;

// The characters a key of the US layout types, with Shift or without.
bool typeable(char c) { return c >= 0x20 && c <= 0x7E; }

bool equal_ignoring_case(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && !b[i];
}

// A word of the script as a message shows it: a NUL byte or a control character would end or
// garble the message, so each such byte is written as \xNN.
std::string shown(const std::string& word) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : word) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

[[noreturn]] void refuse(int line, const std::string& why) {
  throw ScriptError("script line " + std::to_string(line) + ": " + why);
}

// Blank between words: what the C library counts as white space, so that a line of a
// vertical tab, a form feed or a stray carriage return is as empty as a line of spaces.
constexpr const char* kBlank = " \t\v\f\r";

bool parse_int(const std::string& word, long long lo, long long hi, long long& out) {
  if (word.empty()) return false;
  size_t i = (word[0] == '-' || word[0] == '+') ? 1 : 0;
  if (i == word.size()) return false;
  long long v = 0;
  for (; i < word.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    v = v * 10 + (word[i] - '0');
    if (v > 1000000000LL) return false;
  }
  if (word[0] == '-') v = -v;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// Seconds as a plain decimal: digits with an optional point; at most a day.
bool parse_seconds(const std::string& word, uint64_t& micros) {
  if (word.empty()) return false;
  int points = 0, digits = 0;
  for (char c : word) {
    if (c == '.') ++points;
    else if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
    else return false;
  }
  if (points > 1 || digits == 0 || digits > 12) return false;
  double s = std::stod(word);
  if (!(s >= 0 && s <= double(kMostScriptWaitUs) / 1e6)) return false;
  micros = static_cast<uint64_t>(std::llround(s * 1e6));
  return true;
}

bool parse_button(const std::vector<std::string>& words, MouseButton& button) {
  if (words.size() == 1) { button = MouseButton::kLeft; return true; }
  if (words.size() != 2) return false;
  if (equal_ignoring_case(words[1], "left")) { button = MouseButton::kLeft; return true; }
  if (equal_ignoring_case(words[1], "right")) { button = MouseButton::kRight; return true; }
  if (equal_ignoring_case(words[1], "middle")) { button = MouseButton::kMiddle; return true; }
  return false;
}

std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

bool key_by_name(const std::string& name, ScriptKey& key) {
  key = {};
  if (name.size() == 1) {
    key.character = name[0];
    return typeable(name[0]);
  }
  for (const auto& k : kNamedKeys) {
    if (equal_ignoring_case(name, k.name)) { key.usage = k.usage; return true; }
  }
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    long long n = 0;
    if (parse_int(name.substr(1), 1, 12, n) && std::isdigit(static_cast<unsigned char>(name[1]))) {
      key.usage = kUsageF1 + int(n) - 1;
      return true;
    }
  }
  return false;
}

PcKey pc_key_of(const ScriptKey& key, const InputSink& input) {
  return key.character ? input.key_of_char(key.character) : input.key_of_usage(key.usage, false);
}

std::vector<ScriptCommand> parse_script(const std::string& text) {
  std::vector<ScriptCommand> out;
  // Editors on some systems begin a UTF-8 text with a byte order mark; it is no part of line 1.
  const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string raw;
  int line_no = 0;
  while (std::getline(in, raw)) {
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // "type" keeps its text whole, "#" included, so it is split off before comments go.
    std::string line = raw;
    size_t first = line.find_first_not_of(kBlank);
    if (first == std::string::npos) continue;
    line = line.substr(first);
    if (line[0] == '#') continue;
    ScriptCommand c{};
    c.line = line_no;
    if (line == "type" || line.rfind("type ", 0) == 0 || line.rfind("type\t", 0) == 0) {
      std::string chars = line.size() > 5 ? line.substr(5) : "";
      if (chars.empty()) refuse(line_no, "type needs a text");
      for (char ch : chars) {
        if (!typeable(ch)) refuse(line_no, "type: no key types the character " + shown(std::string(1, ch)));
        ScriptCommand d = c;
        d.op = ScriptOp::kKeyDown; d.key.character = ch;
        out.push_back(d);
        d.op = ScriptOp::kKeyUp;
        out.push_back(d);
      }
      continue;
    }
    // "#" is a key of its own as the key name of key, press and release; a comment may follow it.
    auto words = split_words(line);
    const bool hash_key = words.size() >= 2 && words[1] == "#" &&
                          (words[0] == "key" || words[0] == "press" || words[0] == "release");
    size_t hash = line.find('#', hash_key ? line.find('#') + 1 : 0);
    if (hash != std::string::npos) line = line.substr(0, hash);
    words = split_words(line);
    if (words.empty()) continue;  // a comment after white space that is not a space or a tab
    const std::string& cmd = words[0];
    long long a = 0, b = 0;
    if (cmd == "wait") {
      if (words.size() != 2 || !parse_seconds(words[1], c.amount)) refuse(line_no, "wait needs seconds from 0 to 86400, such as 2 or 0.5");
      c.op = ScriptOp::kWait;
      out.push_back(c);
    } else if (cmd == "passes") {
      if (words.size() != 2 || !parse_int(words[1], 0, (long long)kMostScriptPasses, a))
        refuse(line_no, "passes needs a count from 0 to " + std::to_string(kMostScriptPasses));
      c.op = ScriptOp::kPasses; c.amount = uint64_t(a);
      out.push_back(c);
    } else if (cmd == "move" || cmd == "click") {
      // Any whole number: the driver keeps the pointer inside its range.
      if (words.size() != 3 || !parse_int(words[1], -1000000000, 1000000000, a) ||
          !parse_int(words[2], -1000000000, 1000000000, b))
        refuse(line_no, cmd + " needs X and Y");
      c.op = ScriptOp::kMove; c.x = int(a); c.y = int(b);
      out.push_back(c);
      if (cmd == "click") {
        ScriptCommand d = c;
        d.op = ScriptOp::kDown; out.push_back(d);
        d.op = ScriptOp::kPasses; d.amount = 2; out.push_back(d);
        d.op = ScriptOp::kUp; out.push_back(d);
        d.op = ScriptOp::kPasses; d.amount = 2; out.push_back(d);
      }
    } else if (cmd == "down" || cmd == "up") {
      if (!parse_button(words, c.button)) refuse(line_no, cmd + " takes left or right");
      c.op = cmd == "down" ? ScriptOp::kDown : ScriptOp::kUp;
      out.push_back(c);
    } else if (cmd == "key" || cmd == "press" || cmd == "release") {
      if (words.size() != 2 || !key_by_name(words[1], c.key))
        refuse(line_no, cmd + " needs a key name, such as a, Enter, F5 or Shift");
      if (cmd == "release") { c.op = ScriptOp::kKeyUp; out.push_back(c); continue; }
      c.op = ScriptOp::kKeyDown; out.push_back(c);
      if (cmd == "key") { c.op = ScriptOp::kKeyUp; out.push_back(c); }
    } else if (cmd == "shot" || cmd == "text") {
      if (words.size() != 2) refuse(line_no, cmd + " needs a file name");
      if (words[1].find('\0') != std::string::npos) refuse(line_no, cmd + ": a file name cannot hold a NUL byte");
      c.op = cmd == "shot" ? ScriptOp::kShot : ScriptOp::kText;
      c.file = words[1];
      out.push_back(c);
    } else if (cmd == "quit") {
      if (words.size() != 1) refuse(line_no, "quit takes nothing");
      c.op = ScriptOp::kQuit;
      out.push_back(c);
    } else {
      refuse(line_no, "unknown command \"" + shown(cmd) + "\"");
    }
  }
  return out;
}

}  // namespace vesk
