// The text item reader: every text file of the desktop is read as a stream of text and number
// items through a 512-byte buffer. 00h is ignored, 1Ah ends the file, CR (with a LF behind it)
// ends a line; a bare LF ends nothing.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first byte in [p, end) that is one of stops, or end. Most items are tens of characters
// long, so the bytes are looked at sixteen at a time where the host has SSE2 (every x86-64),
// else eight at a time on a little-endian host: a byte equal to a stop becomes zero after an
// exclusive or, and the exact zero-byte test marks it.
template <uint8_t... stops>
[[gnu::always_inline]] inline const uint8_t* find_stop(const uint8_t* p, const uint8_t* end) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = (_mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(stops))) | ...);
    if (const int mask = _mm_movemask_epi8(hits)) return p + std::countr_zero(unsigned(mask));
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t kEach = 0x0101010101010101ULL;
    auto zero_bytes = [](uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); };
    for (; end - p >= 8; p += 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      const uint64_t hits = (zero_bytes(word ^ (kEach * stops)) | ...);
      if (hits) return p + std::countr_zero(hits) / 8;
    }
  }
  static constexpr StopSet kTable = stop_set({stops...});  // the last few bytes, one lookup each
  while (p < end && !kTable[*p]) ++p;
  return p;
}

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
    // A plain file gives less than was asked only at its end: once the buffer that held the
    // last bytes is used up, asking the host again would only hear that once more.
    if (f_.short_refill) {
      f_.more_data = false;
      return false;
    }
    ssize_t n;
    do n = ::read(f_.fd, f_.buffer.data(), f_.buffer.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) raise_error(Disk::error_number(errno));
    f_.count = int(n);
    f_.next = 0;
    f_.refill_offset += n;
    f_.short_refill = size_t(n) < f_.buffer.size();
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
// between that quote and the next one. Narrows [from, to) to what is kept.
[[gnu::always_inline]] inline void trim_bounds(const char*& from, const char*& to) {
  while (from < to && is_trimmed_in_front(*from)) ++from;
  while (to > from && to[-1] == ' ') --to;
  if (from < to && *from == char(kQuote)) to = std::find(++from, to, char(kQuote));
}

// The trimming done in place: the item keeps its storage.
void trim(Bytes& item) {
  const char* from = item.data();
  const char* to = from + item.size();
  trim_bounds(from, to);
  const size_t keep_from = size_t(from - item.data()), keep_to = size_t(to - item.data());
  if (keep_to < item.size()) item.erase(keep_to);
  if (keep_from > 0) item.erase(0, keep_from);
}

// Sets item to [from, to), into the storage it has (assign would first check for overlap).
void set_item(Bytes& item, const char* from, const char* to) {
  item.clear();
  item.append(from, size_t(to - from));
}

const char* as_chars(const uint8_t* p) { return reinterpret_cast<const char*>(p); }

void read_quoted(ItemStream& in, Bytes& value) {
  uint8_t c;
  for (;;) {
    in.append_run(kQuotedStops, value);
    if (!in.take(c) || c == kQuote) break;
    value += char(c);
  }
  in.finish_item();
}

// An unquoted item runs to a comma, a line end or the end of the file, and a CR right behind
// bare line feeds is dropped and ends nothing. Text and number items differ in two things only.
struct UnquotedItem {
  const StopSet& stops;
  bool space_ends_it;        // numbers on a line may be separated by spaces alone
  bool keeps_bare_line_feed;  // as a blank, which the decimal form ignores; a text item drops it
};
constexpr UnquotedItem kTextItem{kUnquotedStops, false, false};
constexpr UnquotedItem kNumberItem{kNumberStops, true, true};

void read_unquoted(ItemStream& in, const UnquotedItem& kind, Bytes& value) {
  bool behind_line_feed = false;
  uint8_t c;
  for (;;) {
    const size_t before = value.size();
    in.append_run(kind.stops, value);
    if (value.size() != before) behind_line_feed = false;
    if (!in.take(c) || c == ',') return;
    if (c == ' ' && kind.space_ends_it) {
      in.finish_item();
      return;
    }
    if (c == kCarriageReturn) {
      if (behind_line_feed) {
        behind_line_feed = false;
        continue;
      }
      in.finish_line_end();
      return;
    }
    behind_line_feed = c == kLineFeed;
    if (!behind_line_feed || kind.keeps_bare_line_feed) value += char(c);
  }
}

// Takes the CR at cr and a LF right behind it. What a look at the next byte cannot settle
// (the buffer ends, or 00h or 1Ah follows) goes the general way.
void finish_line_end_at(OpenFile& f, const uint8_t* cr) {
  const uint8_t* const after = cr + 1;
  const uint8_t* const end = f.buffer.data() + f.count;
  f.next = int(after - f.buffer.data());
  if (after < end && *after == kLineFeed) ++f.next;
  else if (after == end || *after == kNul || *after == kEndOfFile) ItemStream(f).finish_line_end();
}

// The common item read without the character stream: one that lies whole in the buffer with
// no 00h, 1Ah or bare LF in it or in front of it, ended by a comma or a CR (unquoted) or by
// its closing quote. Such an item comes out exactly as the general reading gives it, in a few
// tight scans. False, with nothing changed, for any other item: the general reading takes it.
bool read_item_in_buffer(OpenFile& f, Bytes& item) {
  if (!f.more_data) return false;
  const uint8_t* const buffer = f.buffer.data();
  const uint8_t* const end = buffer + f.count;
  const uint8_t* p = buffer + f.next;
  while (p < end && *p == ' ') ++p;
  if (p == end || *p == kNul || *p == kEndOfFile) return false;
  if (*p == kQuote) {
    const uint8_t* const q = find_stop<kQuote, kNul, kEndOfFile>(p + 1, end);
    if (q == end || *q != kQuote) return false;
    set_item(item, as_chars(p + 1), as_chars(q));
    const uint8_t* const r = q + 1;
    if (r < end && *r == ',') {
      f.next = int(r + 1 - buffer);
    } else if (r < end && *r == kCarriageReturn) {
      finish_line_end_at(f, r);
    } else {
      f.next = int(r - buffer);
      ItemStream(f).finish_item();  // spaces, or the buffer's end: the general way
    }
    return true;
  }
  const uint8_t* const q = find_stop<',', kCarriageReturn, kLineFeed, kNul, kEndOfFile>(p, end);
  if (q == end || (*q != ',' && *q != kCarriageReturn)) return false;
  const char* from = as_chars(p);
  const char* to = as_chars(q);
  trim_bounds(from, to);
  set_item(item, from, to);
  if (*q == ',') f.next = int(q + 1 - buffer);
  else finish_line_end_at(f, q);
  return true;
}

#if defined(__SSE2__)
// Bit i set where byte i of the 64 at p equals c.
// (Written out: the loops would stay loops at the build's optimisation level.)
[[gnu::always_inline]] inline uint64_t bytes_equal(const __m128i (&v)[4], char c) {
  const __m128i want = _mm_set1_epi8(c);
  return uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v[0], want)))) |
         uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v[1], want)))) << 16 |
         uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v[2], want)))) << 32 |
         uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v[3], want)))) << 48;
}

// Bit i set where any of the four bytes stands at byte i.
[[gnu::always_inline]] inline uint64_t bytes_among(const __m128i (&v)[4], char a, char b, char c, char d) {
  const __m128i wa = _mm_set1_epi8(a), wb = _mm_set1_epi8(b), wc = _mm_set1_epi8(c), wd = _mm_set1_epi8(d);
  auto any = [&](const __m128i& x) {
    return uint64_t(uint16_t(_mm_movemask_epi8((_mm_cmpeq_epi8(x, wa) | _mm_cmpeq_epi8(x, wb)) |
                                               (_mm_cmpeq_epi8(x, wc) | _mm_cmpeq_epi8(x, wd)))));
  };
  return any(v[0]) | any(v[1]) << 16 | any(v[2]) << 32 | any(v[3]) << 48;
}

// Bit i set where an odd number of the bits 0 to i of x are set.
constexpr uint64_t prefix_parity(uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

// The rest of a line in one step, for a reader that looks only for items that begin with lead:
// behind the CR LF that ends the line at p (an item's start), when that line lies in the
// buffer within 64 bytes and is made of common items only, none of which begins with lead.
// Common here: no 00h, 1Ah, LF, tab or leading space, each quote either opening an item or
// closing one right before its comma or CR, so that the items are exactly the pieces between
// the commas outside quotes, as the item reading would take them. nullptr for any other line:
// the reading goes item by item there.
const uint8_t* skip_common_line(const uint8_t* buffer, const uint8_t* end, const uint8_t* p, uint8_t lead) {
  // The 64 bytes looked at lie in the buffer's storage: near its end they are its last 64, and
  // every mask is shifted down to begin at p.
  const size_t at = size_t(p - buffer);
  const size_t base = std::min(at, size_t(kTextBufferSize) - 64);
  const int shift = int(at - base);
  __m128i v[4];
  for (int i = 0; i < 4; ++i) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + base + 16 * i));
  const uint64_t valid = end - p >= 64 ? ~uint64_t(0) : (uint64_t(1) << (end - p)) - 1;
  auto equal = [&](char c) { return bytes_equal(v, c) >> shift; };
  const uint64_t cr = equal(char(kCarriageReturn)) & valid;
  if (cr == 0) return nullptr;
  const int r = std::countr_zero(cr);
  if (r >= 63 || !((valid >> (r + 1)) & 1)) return nullptr;
  const uint64_t line = (uint64_t(1) << r) - 1;  // the bytes before the CR
  if (p[r + 1] != kLineFeed) return nullptr;
  const uint64_t odd = (bytes_among(v, char(kNul), char(kEndOfFile), '\t', char(kLineFeed)) >> shift) & line;
  if (odd) return nullptr;
  const uint64_t quotes = equal(char(kQuote)) & line;
  const uint64_t inside = prefix_parity(quotes);  // from an opening quote up to the closing one
  if (inside & (line >> 1 ^ line)) return nullptr;  // a quote left open at the line's last byte
  const uint64_t ends = (equal(',') & line & ~inside) | (uint64_t(1) << r);
  const uint64_t starts = ((ends << 1) | 1) & (line | (uint64_t(1) << r));
  const uint64_t opening = quotes & inside, closing = quotes & ~inside;
  if ((opening & ~starts) || ((closing << 1) & ~ends)) return nullptr;
  if (equal(' ') & starts & line) return nullptr;
  const uint64_t leads = equal(char(lead)) & line;
  // An unquoted item begins with its first byte, a quoted one with the byte behind its quote.
  if (leads & ((starts & ~opening) | (opening << 1))) return nullptr;
  return p + r + 2;
}
#endif

// How a run of items in the buffer ended for readstritem_seeking.
enum class Seek {
  kFound,    // an item that begins with the lead byte, now in item
  kAskEnd,   // the next byte is not in the buffer or is 00h or 1Ah: textend must look
  kGeneral,  // the item at the read position is no common one: the general reading takes it
};

// Items taken one after another straight from the buffer, as readstritem and textend would
// take them in turn, while each is a common one (as read_item_in_buffer's, ended by a comma
// or a CR LF) and a next byte in the buffer says the file goes on. Only an item that begins
// with lead is copied. The read position moves exactly as those calls move it.
Seek seek_in_buffer(OpenFile& f, uint8_t lead, Bytes& item) {
  if (!f.more_data) return Seek::kGeneral;
  const uint8_t* const buffer = f.buffer.data();
  const uint8_t* const end = buffer + f.count;
  const uint8_t* p = buffer + f.next;
  [[maybe_unused]] bool whole_lines = true;  // at the start, and behind each line end, until a line will not go whole
  for (;;) {
#if defined(__SSE2__)
    if (whole_lines) {
      if (const uint8_t* const behind = skip_common_line(buffer, end, p, lead)) {
        p = behind;
        if (p == end || *p == kNul || *p == kEndOfFile) {
          f.next = int(p - buffer);
          return Seek::kAskEnd;
        }
        continue;
      }
      whole_lines = false;
    }
#endif
    const uint8_t* const start = p;
    while (p < end && *p == ' ') ++p;
    const uint8_t *from, *to, *next;
    if (p == end || *p == kNul || *p == kEndOfFile) {
      f.next = int(start - buffer);
      return Seek::kGeneral;
    }
    if (*p == kQuote) {
      from = p + 1;
      to = find_stop<kQuote, kNul, kEndOfFile>(from, end);
      next = to + 1;
      if (to == end || *to != kQuote || next == end) {
        f.next = int(start - buffer);
        return Seek::kGeneral;
      }
      if (*next == ',') {
        ++next;
      } else if (*next == kCarriageReturn && next + 1 < end && next[1] == kLineFeed) {
        next += 2;
      } else {
        f.next = int(start - buffer);
        return Seek::kGeneral;
      }
    } else {
      const uint8_t* const q = find_stop<',', kCarriageReturn, kLineFeed, kNul, kEndOfFile>(p, end);
      if (q < end && *q == ',') {
        next = q + 1;
      } else if (q + 1 < end && *q == kCarriageReturn && q[1] == kLineFeed) {
        next = q + 2;
      } else {
        f.next = int(start - buffer);
        return Seek::kGeneral;
      }
      const char* cf = as_chars(p);
      const char* ct = as_chars(q);
      trim_bounds(cf, ct);
      from = reinterpret_cast<const uint8_t*>(cf);
      to = reinterpret_cast<const uint8_t*>(ct);
    }
    whole_lines = next[-1] == kLineFeed;
    p = next;
    if (from < to && *from == lead) {
      set_item(item, as_chars(from), as_chars(to));
      f.next = int(p - buffer);
      return Seek::kFound;
    }
    if (p == end || *p == kNul || *p == kEndOfFile) {
      f.next = int(p - buffer);
      return Seek::kAskEnd;
    }
  }
}

// The common number item read straight from the buffer: up to four decimal digits behind
// spaces, ended by a comma or a CR that lie in the buffer. Its value is the digits' own, as the
// general reading would give it. False, with nothing changed, for any other item.
bool read_small_number_in_buffer(OpenFile& f, int16_t& value) {
  if (!f.more_data) return false;
  const uint8_t* const buffer = f.buffer.data();
  const uint8_t* const end = buffer + f.count;
  const uint8_t* p = buffer + f.next;
  while (p < end && *p == ' ') ++p;
  int v = 0;
  const uint8_t* q = p;
  for (; q < end && q - p < 5 && *q >= '0' && *q <= '9'; ++q) v = v * 10 + (*q - '0');
  if (q == p || q - p > 4 || q == end || (*q != ',' && *q != kCarriageReturn)) return false;
  value = int16_t(v);
  if (*q == ',') f.next = int(q + 1 - buffer);
  else finish_line_end_at(f, q);
  return true;
}

}  // namespace

void Machine::opentext(const Bytes& name, int number) {
  note_open(name, 0);
  files_.check_free(number);
  int64_t length = 0;  // a text file is read to its end, whatever its length
  const int fd = disk_.open_existing(name, open_path_, length);
  files_.take(number, OpenFile::Kind::kText, fd, open_path_).dos_name = name;
  last_file_number_ = number;
}

void Machine::readstritem(int number, Bytes& item) {
  note_file(number);
  OpenFile& f = text_file(files_, number);
  if (read_item_in_buffer(f, item)) return;
  ItemStream in(f);
  item.clear();
  uint8_t c;
  if (!in.skip_spaces(c)) raise_error(err::kInputPastEnd);
  if (c == kQuote) return read_quoted(in, item);
  in.give_back();
  read_unquoted(in, kTextItem, item);
  trim(item);
}

bool Machine::readstritem_seeking(int number, char lead, Bytes& item) {
  note_file(number);
  OpenFile& f = text_file(files_, number);
  for (;;) {
    const Seek seek = seek_in_buffer(f, uint8_t(lead), item);
    if (seek == Seek::kFound) return true;
    if (seek == Seek::kGeneral) {
      readstritem(number, item);
      if (!item.empty() && item[0] == lead) return true;
    }
    if (textend(number)) return false;
  }
}

Bytes Machine::readstritem(int number) {
  Bytes item;
  readstritem(number, item);
  return item;
}

int16_t Machine::readnumitem(int number) {
  note_file(number);
  OpenFile& f = text_file(files_, number);
  if (int16_t value; read_small_number_in_buffer(f, value)) return value;
  ItemStream in(f);
  uint8_t c;
  if (!in.skip_spaces(c)) raise_error(err::kInputPastEnd);
  in.give_back();
  Bytes text;
  read_unquoted(in, kNumberItem, text);
  // Whole numbers and &H/&O values up to FFFF come out of textvalue exact; the rest rounds.
  return roundint(textvalue(text));
}

// textend's answer when a look into the buffer does not settle it (and its errors).
int16_t Machine::textend_by_reading(int number) {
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
