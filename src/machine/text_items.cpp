// The text item reader: every text file of the desktop is read as a stream of text and number
// items through a 512-byte buffer. 00h is ignored, 1Ah ends the file, CR (with a LF behind it)
// ends a line; a bare LF ends nothing.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <initializer_list>

#include "machine/machine.h"

namespace vesk {
namespace {

constexpr uint8_t kNul = 0x00;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kQuote = '"';

// The bytes that end a run of ordinary characters for one kind of item; 00h and 1Ah end every
// run, so that take() deals with them.
using StopSet = std::array<bool, 256>;
constexpr StopSet stop_set(std::initializer_list<uint8_t> stops) {
  StopSet set{};
  set[kNul] = set[kEndOfFile] = true;
  for (uint8_t c : stops) set[c] = true;
  return set;
}
constexpr StopSet kQuotedStops = stop_set({kQuote});
constexpr StopSet kUnquotedStops = stop_set({',', kCarriageReturn, kLineFeed});
constexpr StopSet kNumberStops = stop_set({',', ' ', kCarriageReturn, kLineFeed});

// The character stream of one open text file. It moves forward only; its one step back returns
// the character it has just taken.
class ItemStream {
 public:
  explicit ItemStream(OpenFile& file) : f_(file) {}

  // The next character, 00h skipped; false at the end of the file or at a 1Ah, which stays in
  // the buffer and clears the "more data" flag for good.
  bool take(uint8_t& c) {
    for (;;) {
      if (!f_.more_data) return false;
      if (f_.next == f_.count && !refill()) return false;
      c = f_.buffer[size_t(f_.next)];
      if (c == kEndOfFile) {
        f_.more_data = false;
        return false;
      }
      ++f_.next;
      if (c != kNul) return true;
    }
  }
  void give_back() { --f_.next; }

  // Appends the ordinary characters that lie in the buffer from the read position up to the
  // first stop; an item's bulk moves in one piece rather than character by character.
  void append_run(const StopSet& stops, Bytes& out) {
    const uint8_t* const begin = f_.buffer.data() + f_.next;
    const uint8_t* const end = f_.buffer.data() + f_.count;
    const uint8_t* p = begin;
    while (p < end && !stops[*p]) ++p;
    out.append(reinterpret_cast<const char*>(begin), size_t(p - begin));
    f_.next += int(p - begin);
  }

  // Skips spaces; false when the file ends first. The first other character is taken.
  bool skip_spaces(uint8_t& c) {
    while (take(c))
      if (c != ' ') return true;
    return false;
  }
  // Behind a CR that ends a line: a LF directly behind it belongs to the line end.
  void finish_line_end() {
    uint8_t c;
    if (take(c) && c != kLineFeed) give_back();
  }
  // Behind a quoted text item or a number item ended by a space: spaces, then one comma or one
  // line end; any other character begins the next item.
  void finish_item() {
    uint8_t c;
    if (!skip_spaces(c)) return;
    if (c == ',') return;
    if (c == kCarriageReturn) finish_line_end();
    else give_back();
  }

 private:
  bool refill() {
    ssize_t n;
    do n = ::read(f_.fd, f_.buffer.data(), f_.buffer.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) raise_error(Disk::error_number(errno));
    f_.count = int(n);
    f_.next = 0;
    f_.refill_offset += n;
    if (n == 0) f_.more_data = false;
    return n > 0;
  }
  OpenFile& f_;
};

OpenFile& text_file(FileTable& files, int number) {
  OpenFile& f = files.get(number);
  if (f.kind != OpenFile::Kind::kText) raise_error(err::kBadFileNameOrNumber);
  return f;
}

bool is_trimmed_in_front(char c) { return c == ' ' || c == '\t' || c == char(kLineFeed); }

// An unquoted text item after its trimming: without leading spaces, tabs and line feeds and
// trailing spaces; one that then starts with a quote (tabs stood before it) keeps what lies
// between that quote and the next one.
Bytes trimmed(Bytes&& raw) {
  size_t from = 0, to = raw.size();
  while (from < to && is_trimmed_in_front(raw[from])) ++from;
  while (to > from && raw[to - 1] == ' ') --to;
  if (from < to && raw[from] == char(kQuote)) {
    ++from;
    const size_t quote = raw.find(char(kQuote), from);
    if (quote != Bytes::npos && quote < to) to = quote;
  }
  if (from == 0 && to == raw.size()) return std::move(raw);
  return raw.substr(from, to - from);
}

Bytes read_quoted(ItemStream& in) {
  Bytes value;
  uint8_t c;
  for (;;) {
    in.append_run(kQuotedStops, value);
    if (!in.take(c) || c == kQuote) break;
    value += char(c);
  }
  in.finish_item();
  return value;
}

// Up to a comma, a line end or the end of the file. A bare LF is dropped, and so is a CR right
// behind such line feeds: neither ends the item.
Bytes read_unquoted(ItemStream& in) {
  Bytes value;
  bool behind_line_feed = false;
  uint8_t c;
  for (;;) {
    const size_t before = value.size();
    in.append_run(kUnquotedStops, value);
    if (value.size() != before) behind_line_feed = false;
    if (!in.take(c) || c == ',') break;
    if (c == kCarriageReturn) {
      if (behind_line_feed) {
        behind_line_feed = false;
        continue;
      }
      in.finish_line_end();
      break;
    }
    behind_line_feed = c == kLineFeed;
    if (!behind_line_feed) value += char(c);
  }
  return trimmed(std::move(value));
}

}  // namespace

void Machine::opentext(const Bytes& name, int number) {
  last_file_ = name;
  files_.check_free(number);
  std::string host_path;
  const int fd = disk_.open_existing(name, host_path);
  files_.take(number, OpenFile::Kind::kText, fd, std::move(host_path)).dos_name = name;
}

Bytes Machine::readstritem(int number) {
  note_file(number);
  ItemStream in(text_file(files_, number));
  uint8_t c;
  if (!in.skip_spaces(c)) raise_error(err::kInputPastEnd);
  if (c == kQuote) return read_quoted(in);
  in.give_back();
  return read_unquoted(in);
}

int16_t Machine::readnumitem(int number) {
  note_file(number);
  ItemStream in(text_file(files_, number));
  uint8_t c;
  if (!in.skip_spaces(c)) raise_error(err::kInputPastEnd);
  in.give_back();
  // Up to a comma, a space or a line end. Bare line feeds stay as blanks, which the decimal
  // form ignores; a CR right behind them is dropped and ends nothing.
  Bytes text;
  bool behind_line_feed = false;
  for (;;) {
    const size_t before = text.size();
    in.append_run(kNumberStops, text);
    if (text.size() != before) behind_line_feed = false;
    if (!in.take(c) || c == ',') break;
    if (c == ' ') {
      in.finish_item();
      break;
    }
    if (c == kCarriageReturn) {
      if (behind_line_feed) {
        behind_line_feed = false;
        continue;
      }
      in.finish_line_end();
      break;
    }
    behind_line_feed = c == kLineFeed;
    text += char(c);
  }
  // Whole numbers and &H/&O values up to FFFF come out of textvalue exact; the rest rounds.
  return roundint(textvalue(text));
}

int16_t Machine::textend(int number) {
  note_file(number);
  ItemStream in(text_file(files_, number));
  uint8_t c;
  if (!in.take(c)) return -1;
  in.give_back();
  return 0;
}

void Machine::closetext(int number) { files_.close(number); }

void Machine::closealltext() { files_.close_all(); }

const std::string& Machine::text_host_path(int number) { return text_file(files_, number).host_path; }

int64_t Machine::text_read_offset(int number) {
  const OpenFile& f = text_file(files_, number);
  return f.refill_offset - f.count + f.next;
}

}  // namespace vesk
