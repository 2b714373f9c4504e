// Reading the input script: every line is checked before the run, so a run never stops halfway
// on a typing mistake; the run then reads it again a line at a time.
#include "host/input_script.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "host/usb_usages.h"

namespace vesk {
namespace {

// The keys a script names by a word, by USB usage (the left one of the keys a keyboard has
// twice), and the one place those words are written: the recorder names keys from it too.
struct NamedKey { const char* name; int usage; };
constexpr NamedKey kNamedKeys[] = {
    {"Enter", usb::kEnter}, {"Esc", 41}, {"Tab", 43}, {"Backspace", 42}, {"Space", 44},
    {"Up", 82}, {"Down", 81}, {"Left", 80}, {"Right", 79}, {"Home", 74}, {"End", 77},
    {"PgUp", 75}, {"PgDn", 78}, {"Ins", 73}, {"Del", 76}, {"Shift", 225}, {"Ctrl", 224},
    {"Alt", 226}, {"F1", 58}, {"F2", 59}, {"F3", 60}, {"F4", 61}, {"F5", 62}, {"F6", 63},
    {"F7", 64}, {"F8", 65}, {"F9", 66}, {"F10", 67}, {"F11", 68}, {"F12", 69},
};

// The characters a key of the US layout types, with Shift or without.
bool typeable(char c) { return c >= 0x20 && c <= 0x7E; }

bool equal_ignoring_case(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && !b[i];
}

// Bytes of the script as a message shows them: a NUL byte or a control character would end or
// garble the message, so each such byte is written as \xNN; a long word is cut to its first
// few dozen bytes and its length.
constexpr size_t kMostShown = 40;

std::string escaped(const std::string& word) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < word.size() && i < kMostShown; ++i) {
    const auto b = static_cast<unsigned char>(word[i]);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += word[i];
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  if (word.size() > kMostShown) out += "...";
  return out;
}

// A word in double quotes, with the length of one that was cut.
std::string shown(const std::string& word) {
  const std::string out = "\"" + escaped(word) + "\"";
  return word.size() > kMostShown ? out + " (" + std::to_string(word.size()) + " bytes)" : out;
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

// Seconds as a plain decimal: digits with an optional point; at most most_us.
bool parse_seconds(const std::string& word, uint64_t most_us, uint64_t& micros) {
  if (word.empty()) return false;
  int points = 0, digits = 0;
  for (char c : word) {
    if (c == '.') ++points;
    else if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
    else return false;
  }
  if (points > 1 || digits == 0 || digits > 12) return false;
  double s = std::stod(word);
  if (!(s >= 0 && s <= double(most_us) / 1e6)) return false;
  micros = static_cast<uint64_t>(std::llround(s * 1e6));
  return true;
}

// The desktop's mouse has a left and a right button; a script names no other.
void parse_button(const std::vector<std::string>& words, int line_no, MouseButton& button) {
  const std::string& cmd = words[0];
  if (words.size() == 1) { button = MouseButton::kLeft; return; }
  if (words.size() == 2 && equal_ignoring_case(words[1], "left")) { button = MouseButton::kLeft; return; }
  if (words.size() == 2 && equal_ignoring_case(words[1], "right")) { button = MouseButton::kRight; return; }
  if (words.size() == 2 && equal_ignoring_case(words[1], "middle"))
    refuse(line_no, cmd + " takes left or right: the desktop reads no middle button");
  refuse(line_no, cmd + " takes left or right");
}

std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The file name of a shot or text line, from the text after the command word: one word, or a
// name in double quotes that may hold spaces and "#"; a comment may follow either.
std::string file_name(const std::string& cmd, const std::string& rest, int line_no) {
  const size_t start = rest.find_first_not_of(kBlank);
  std::string name;
  if (start != std::string::npos && rest[start] == '"') {
    const size_t close = rest.find('"', start + 1);
    if (close == std::string::npos) refuse(line_no, cmd + ": the file name's closing double quote is missing");
    name = rest.substr(start + 1, close - start - 1);
    const size_t after = rest.find_first_not_of(kBlank, close + 1);
    if (after != std::string::npos && rest[after] != '#')
      refuse(line_no, cmd + " takes one file name; " + shown(rest.substr(after)) + " follows it");
    if (name.empty()) refuse(line_no, cmd + " needs a file name");
  } else {
    std::string words = rest.substr(0, rest.find('#'));
    const auto split = split_words(words);
    if (split.empty()) refuse(line_no, cmd + " needs a file name");
    if (split.size() > 1)
      refuse(line_no, cmd + " takes one file name: put a name with spaces in double quotes, such as " + cmd +
                          " \"out of range.png\"");
    name = split[0];
  }
  if (name.find('\0') != std::string::npos) refuse(line_no, cmd + ": a file name cannot hold a NUL byte");
  return name;
}

// One line of a script: its commands into out, or for a `type` line its text into typing (each
// character checked), which the reader turns into keys as they are taken.
void read_line(std::string line, int line_no, std::vector<ScriptCommand>& out, std::string& typing) {
  // "type" keeps its text whole, "#" included, so it is split off before comments go.
  const size_t first = line.find_first_not_of(kBlank);
  if (first == std::string::npos) return;
  line.erase(0, first);
  if (line[0] == '#') return;
  ScriptCommand c{};
  c.line = line_no;
  if (line == "type" || line.rfind("type ", 0) == 0 || line.rfind("type\t", 0) == 0) {
    if (line.size() <= 5) refuse(line_no, "type needs a text");
    typing.assign(line, 5, std::string::npos);
    for (char ch : typing)
      if (!typeable(ch)) refuse(line_no, "type: no key types the character " + escaped(std::string(1, ch)));
    return;
  }
  // A file name in double quotes may hold "#", so shot and text read theirs before comments go.
  const size_t word_end = line.find_first_of(std::string(kBlank) + "#");
  const std::string first_word = line.substr(0, word_end);
  if (first_word == "shot" || first_word == "text") {
    c.op = first_word == "shot" ? ScriptOp::kShot : ScriptOp::kText;
    c.file = file_name(first_word, word_end == std::string::npos ? "" : line.substr(word_end), line_no);
    out.push_back(c);
    return;
  }
  // "#" is a key of its own as the key name of key, press and release; a comment may follow it.
  auto words = split_words(line);
  const bool hash_key = words.size() >= 2 && words[1] == "#" &&
                        (words[0] == "key" || words[0] == "press" || words[0] == "release");
  const size_t hash = line.find('#', hash_key ? line.find('#') + 1 : 0);
  if (hash != std::string::npos) line.resize(hash);
  words = split_words(line);
  if (words.empty()) return;  // a comment after white space that is not a space or a tab
  const std::string& cmd = words[0];
  long long a = 0, b = 0;
  if (cmd == "wait") {
    if (words.size() != 2 || !parse_seconds(words[1], kMostScriptWaitUs, c.amount))
      refuse(line_no, "wait needs seconds from 0 to 86400, such as 2 or 0.5");
    c.op = ScriptOp::kWait;
    out.push_back(c);
  } else if (cmd == "clock") {
    if (words.size() != 2 || !parse_seconds(words[1], kMostScriptClockUs, c.amount))
      refuse(line_no, "clock needs the seconds since the start, such as 22.427");
    c.op = ScriptOp::kClock;
    out.push_back(c);
  } else if (cmd == "passes") {
    if (words.size() != 2 || !parse_int(words[1], 0, static_cast<long long>(kMostScriptPasses), a))
      refuse(line_no, "passes needs a count from 0 to " + std::to_string(kMostScriptPasses));
    c.op = ScriptOp::kPasses; c.amount = uint64_t(a);
    out.push_back(c);
  } else if (cmd == "move" || cmd == "click") {
    // Any whole number up to a billion either way, off the screen too: the driver keeps the
    // pointer inside its range.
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
    parse_button(words, line_no, c.button);
    c.op = cmd == "down" ? ScriptOp::kDown : ScriptOp::kUp;
    out.push_back(c);
  } else if (cmd == "key" || cmd == "press" || cmd == "release") {
    if (words.size() != 2 || !key_by_name(words[1], c.key))
      refuse(line_no, cmd + " needs a key name, such as a, Enter, F5 or Shift");
    if (cmd == "release") { c.op = ScriptOp::kKeyUp; out.push_back(c); return; }
    c.op = ScriptOp::kKeyDown; out.push_back(c);
    if (cmd == "key") { c.op = ScriptOp::kKeyUp; out.push_back(c); }
  } else if (cmd == "quit") {
    if (words.size() != 1) refuse(line_no, "quit takes nothing");
    c.op = ScriptOp::kQuit;
    out.push_back(c);
  } else {
    refuse(line_no, "unknown command " + shown(cmd));
  }
}

// A line too long to be a script's: nothing after it is worth reading.
class LineTooLong : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// The lines of a stream, a character at a time from its buffer, so that a line is all it holds.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  // The next line without its end; false after the last. A line ends at LF, at CR LF (CRs
  // before an LF are one end, as an editor that added one too many left them), or at a CR
  // alone, as a text of old Macintosh line ends has them.
  bool next(std::string& line) {
    line.clear();
    if (blank_lines_due_ > 0) {
      --blank_lines_due_;
      ++number_;
      return true;
    }
    std::streambuf* in = in_.rdbuf();
    int c = in ? in->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) return false;
    ++number_;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in->sbumpc()) {
      if (c == '\r') {
        int crs = 1;
        while (in->sgetc() == '\r') {
          in->sbumpc();
          ++crs;
        }
        if (in->sgetc() == '\n') in->sbumpc();
        else blank_lines_due_ = crs - 1;
        break;
      }
      if (line.size() >= kMostScriptLineBytes)
        throw LineTooLong("script line " + std::to_string(number_) + ": longer than " +
                          std::to_string(kMostScriptLineBytes >> 20) + " MiB, the most a line may hold (is it a script?)");
      line += char(c);
    }
    // Editors on some systems begin a UTF-8 text with a byte order mark; it is no part of line 1.
    if (number_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    return true;
  }
  int number() const { return number_; }

 private:
  std::istream& in_;
  int number_ = 0;
  int blank_lines_due_ = 0;  // CRs read ahead, each of which ended a line
};

}  // namespace

struct ScriptReader::State {
  explicit State(std::unique_ptr<std::istream> stream) : in(std::move(stream)), lines(*in) {}
  std::unique_ptr<std::istream> in;
  LineReader lines;
  std::string line;
  std::vector<ScriptCommand> commands;  // the rest of the current line's commands
  size_t next_command = 0;
  std::string typing;  // a type line's text, and how far its keys have gone
  size_t typed = 0;
  bool key_up_next = false;
  int typing_line = 0;
};

ScriptReader::ScriptReader(std::unique_ptr<std::istream> in) : state_(std::make_unique<State>(std::move(in))) {}
ScriptReader::~ScriptReader() = default;

bool ScriptReader::next(ScriptCommand& out) {
  State& s = *state_;
  for (;;) {
    if (s.typed < s.typing.size()) {
      // Each character is pressed and let go.
      out = ScriptCommand{};
      out.line = s.typing_line;
      out.key.character = s.typing[s.typed];
      out.op = s.key_up_next ? ScriptOp::kKeyUp : ScriptOp::kKeyDown;
      if (s.key_up_next) ++s.typed;
      s.key_up_next = !s.key_up_next;
      return true;
    }
    if (s.next_command < s.commands.size()) {
      out = s.commands[s.next_command++];
      return true;
    }
    if (!s.lines.next(s.line)) return false;
    s.commands.clear();
    s.next_command = 0;
    s.typing.clear();
    s.typed = 0;
    s.key_up_next = false;
    s.typing_line = s.lines.number();
    read_line(std::move(s.line), s.lines.number(), s.commands, s.typing);
  }
}

std::vector<ScriptCommand> check_script(std::istream& in) {
  LineReader lines(in);
  std::vector<ScriptCommand> outputs, commands;
  std::string line, typing, faults;
  size_t named = 0, more = 0;
  const auto note = [&](const ScriptError& e) {
    if (named == kMostScriptFaultsNamed) {
      ++more;
      return;
    }
    faults += (named++ ? "\n" : "") + std::string(e.what());
  };
  for (;;) {
    try {
      if (!lines.next(line)) break;
    } catch (const LineTooLong& e) {
      note(e);
      break;
    }
    try {
      commands.clear();
      read_line(std::move(line), lines.number(), commands, typing);
    } catch (const ScriptError& e) {
      note(e);
      continue;
    }
    for (const ScriptCommand& c : commands)
      if (c.op == ScriptOp::kShot || c.op == ScriptOp::kText) outputs.push_back(c);
  }
  if (more) faults += "\nand " + std::to_string(more) + (more == 1 ? " more line" : " more lines") + " that cannot be read";
  if (named) throw ScriptError(faults);
  return outputs;
}

std::vector<ScriptCommand> parse_script(const std::string& text) {
  std::istringstream check(text);
  check_script(check);
  ScriptReader reader(std::make_unique<std::istringstream>(text));
  std::vector<ScriptCommand> out;
  for (ScriptCommand c{}; reader.next(c);) out.push_back(c);
  return out;
}

bool key_by_name(const std::string& name, ScriptKey& key) {
  key = {};
  if (name.size() == 1) {
    key.character = name[0];
    return typeable(name[0]);
  }
  for (const auto& k : kNamedKeys) {
    if (equal_ignoring_case(name, k.name)) { key.usage = k.usage; return true; }
  }
  return false;
}

PcKey pc_key_of(const ScriptKey& key, const InputSink& input) {
  return key.character ? input.key_of_char(key.character) : input.key_of_usage(key.usage, false);
}

std::string script_key_name(uint8_t scan_code, bool with_shift, const InputSink& keys) {
  // Looked up through the script's own reading, so a name given here reads back as this key.
  const auto matches = [&](const std::string& name, bool shift) {
    ScriptKey key;
    return key_by_name(name, key) && pc_key_of(key, keys) == PcKey{scan_code, shift};
  };
  for (bool shift : {with_shift, false}) {
    for (const auto& k : kNamedKeys)
      if (matches(k.name, shift)) return k.name;
    for (char c = '!'; c <= '~'; ++c)
      if (matches(std::string(1, c), shift)) return std::string(1, c);
  }
  return "";
}

}  // namespace vesk
