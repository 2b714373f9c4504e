// The text item reader: separators, quotes, trimming, line ends, the end of the file, its
// errors, the 512-byte buffer, and malformed files that must neither crash nor hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/test_desk.h"

namespace vesk::test {
namespace {

using namespace std::string_literals;

// Reads a file by a plan, one letter a read: 's' a text item, 'n' a number item, 'e' textend.
// The results joined by '|'; a run-time error ends the plan as "E<number>".
std::string read_by_plan(const std::string& bytes, const std::string& plan) {
  TestDesk t;
  t.write("items.txt", bytes);
  pc().opentext("items.txt", 1);
  std::string out;
  for (size_t i = 0; i < plan.size(); ++i) {
    const char step = plan[i];
    // The bar goes in before the step runs, so an error still stands in its own field, as in
    // a|0|E62.
    if (i > 0) out += '|';
    try {
      if (step == 's') out += pc().readstritem(1);
      if (step == 'n') out += std::to_string(pc().readnumitem(1));
      if (step == 'e') out += std::to_string(pc().textend(1));
    } catch (const RuntimeError& e) {
      out += "E" + std::to_string(e.number());
      break;
    }
  }
  pc().closetext(1);
  return out;
}

// One row of a table for read_by_plan. bytes is a std::string because the content may hold 00h,
// which the s suffix on a literal keeps.
struct ItemCase {
  const char* what;
  std::string bytes;
  const char* plan;
  std::string expected;
};

TEST(TextItems, SeparatorsQuotesAndTrimming) {
  // A closing quote ends the item by itself, and spaces and one comma behind it are skipped. So a
  // quoted a, three spaces, a comma and b are two items with no empty one between, while letters
  // right behind the quote, such as def, begin an item of their own.
  const ItemCase cases[] = {
      {"comma and space", "Hello, world\r\n", "sse", "Hello|world|-1"},
      {"the same line quoted", "\"Hello, world\"\r\n", "se", "Hello, world|-1"},
      {"letters behind a closing quote", "\"abc\"def,x\r\n", "sss", "abc|def|x"},
      {"spaces around are removed", "   abc   ,x\r\n", "ss", "abc|x"},
      {"a tab in front goes, a tab behind stays", "\tabc\t\r\n", "s", "abc\t"},
      {"a quote inside an unquoted item", "ab\"c,d\r\n", "ss", "ab\"c|d"},
      {"tabs before a quote: the value is between the quotes", "\t\"ab\" x,y\r\n", "ss", "ab|y"},
      {"quotes keep commas, tabs and line ends", "\"a,\tb\r\nc\"\r\nz\r\n", "ss", "a,\tb\r\nc|z"},
      {"spaces and a comma after a closing quote", "\"a\"   ,b\r\n", "ss", "a|b"},
      {"a quote that never closes", "\"abc", "se", "abc|-1"},
      {"00h is ignored everywhere", "\0a\0b\0,\0\"c\0d\"\0\r\n"s, "sse", "ab|cd|-1"},
      {"an empty item between two commas", "a,,b\r\n", "sss", "a||b"},
      {"a quoted empty item", "\"\",b\r\n", "ss", "|b"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_by_plan(c.bytes, c.plan), c.expected) << c.what;
}

// Items are scanned several bytes at a time: a stop found at every position of a long item,
// in the first, a middle and the last of the bytes looked at together.
TEST(TextItems, StopsAtEveryPositionOfALongItem) {
  const std::string letters = "abcdefghijklmnopqrstu";
  for (size_t k = 0; k <= letters.size(); ++k) {
    const std::string front = letters.substr(0, k), back = letters.substr(k);
    EXPECT_EQ(read_by_plan(front + "," + back + "\r\n", "ss"), front + "|" + back) << k;
    EXPECT_EQ(read_by_plan(front + "\r" + back + "\r\n", "ss"), front + "|" + back) << k;
    // When back is empty the comma stands right behind the closing quote and is taken with it, so
    // the next item is z rather than an empty one.
    EXPECT_EQ(read_by_plan("\"" + front + "\"" + back + ",z\r\n", "ss"), front + "|" + (back.empty() ? "z" : back)) << k;
    EXPECT_EQ(read_by_plan("\"" + front + "\0"s + back + "\",z\r\n", "ss"), letters + "|z") << k;
    EXPECT_EQ(read_by_plan(front + "\0"s + back + ",z\r\n", "ss"), letters + "|z") << k;
    if (k > 0) {
      EXPECT_EQ(read_by_plan("x," + front + "\x1A" + back + "\r\n", "sse"), "x|" + front + "|-1") << k;
    }
  }
}

TEST(TextItems, LineEnds) {
  // A CR ends the item and takes a LF behind it along. A bare LF ends nothing and in turn swallows
  // a CR behind it, so in a, LF, CR, CR, b it is the second CR that separates a from b.
  const ItemCase cases[] = {
      {"CR LF", "a\r\nb\r\n", "sse", "a|b|-1"},
      {"CR alone", "a\rb\r", "sse", "a|b|-1"},
      {"an empty line is an empty item", "a\r\n\r\nb\r\n", "sss", "a||b"},
      {"bare LF line ends run together", "a\nb\n", "se", "ab|-1"},
      {"a CR behind bare line feeds ends nothing", "a\n\rb\r\nc\r\n", "ss", "ab|c"},
      {"a LF behind a quoted item begins the next", "\"a\"\nb\r\n", "ss", "a|b"},
      {"a last line without a line end", "a\r\nlast", "sse", "a|last|-1"},
      {"LF CR CR: the second CR ends the line", "a\n\r\rb", "ss", "a|b"},
      {"00h between CR and LF", "a\r\0\nb\r\n\"c\"\r\0\nd\r\n"s, "sssse", "a|b|c|d|-1"},
      {"1Ah right behind a CR", "a\r\x1A" "b\r\n", "se", "a|-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_by_plan(c.bytes, c.plan), c.expected) << c.what;
}

TEST(TextItems, NumberItems) {
  // Unlike an unquoted text item, a number also ends at a space, while tabs and bare LFs inside it
  // are skipped: 1, tab, 2 reads as 12. The value is rounded to an integer with halves going to
  // even, 2.5 to 2 and 3.5 to 4. Hexadecimal from &H8000 to &HFFFF is taken as a negative 16-bit
  // pattern, so &HFFFF is -1.
  const ItemCase cases[] = {
      {"separated by a space", "10 20\r\n", "nne", "10|20|-1"},
      {"by a comma", "10,20\r\n", "nne", "10|20|-1"},
      {"by a space, a comma and a space", "10 , 20\r\n", "nne", "10|20|-1"},
      {"two commas give an extra 0", "10,,20\r\n", "nnn", "10|0|20"},
      {"a number between quotes is 0", "\"5\"\r\n", "ne", "0|-1"},
      {"characters behind the number are ignored", "12abc,abc\r\n", "nn", "12|0"},
      {"halfway goes to even", "2.5,3.5,-2.5,-32768\r\n", "nnnn", "2|4|-2|-32768"},
      {"hexadecimal", "&HFFFF,&H8000,&HFF\r\n", "nnn", "-1|-32768|255"},
      {"a tab does not separate", "1\t2\r\n", "n", "12"},
      {"a bare LF is a blank inside", "1\n2\r\n", "n", "12"},
      {"an empty line reads as 0", "1\r\n\r\n2\r\n", "nnn", "1|0|2"},
      {"a word after a space begins the next item", "10 x\r\n7\r\n", "nnn", "10|0|7"},
      {"a window header", "20,30 , 300,200,My window\r\n", "nnnns", "20|30|300|200|My window"},
      {"numbers then a text on the same line", "1 2 three\r\n", "nns", "1|2|three"},
      {"four digits, five, leading zeros, a line end", "9999,32767,0042\r\n65536\r\n7", "nnnnne",
       "9999|32767|42|E6"},
      {"digits followed by a dot or a letter", "12.5,12e1,\r\n", "nnn", "12|120|0"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_by_plan(c.bytes, c.plan), c.expected) << c.what;
}

TEST(TextItems, EndOfFileAndPastIt) {
  // textend answers 0 when just spaces are left, yet the read that follows finds no item and
  // raises error 62, so a 0 is no promise that the next read succeeds.
  const ItemCase cases[] = {
      {"true right after the last line end", "a\r\n", "se", "a|-1"},
      {"false while blank lines remain", "a\r\n\r\n", "sese", "a|0||-1"},
      {"spaces after the last line end", "a\r\n   ", "ses", "a|0|E62"},
      {"spaces after the last line end, as a number", "1\r\n   ", "nen", "1|0|E62"},
      {"a 1Ah in the middle", "a,b\x1A" "c,d\r\n", "ssesn", "a|b|-1|E62"},
      {"a file of only 1Ah", "\x1A", "es", "-1|E62"},
      {"an empty file", "", "en", "-1|E62"},
      {"only 00h", "\0\0\0"s, "es", "-1|E62"},
      {"textend consumes nothing", "xy\r\n", "eees", "0|0|0|xy"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_by_plan(c.bytes, c.plan), c.expected) << c.what;
}

TEST(TextItems, NumberOverflowLeavesTheFileWhereItWas) {
  // The range is checked after rounding: 32767.6 becomes 32768, one above the largest 16-bit
  // value. Numbers too large even for a double, such as 400 digits, must end in the same overflow
  // error 6, while 1.5% is a type mismatch, error 13.
  const ItemCase cases[] = {
      {"32767.6 rounds out of range", "32767.6,5\r\n", "nn", "E6"},
      {"32768", "32768", "n", "E6"},
      {"&H10000 is 65536", "&H10000", "n", "E6"},
      {"400 digits", std::string(400, '9'), "n", "E6"},
      {"a huge exponent", "1E999999999999999999999", "n", "E6"},
      {"a type mark that does not fit", "1.5%", "n", "E13"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_by_plan(c.bytes, c.plan), c.expected) << c.what;

  // A plan stops at its first error and so cannot show the position after it. A caller that
  // catches the overflow and reads on gets 5 and does not meet 32768 again.
  TestDesk t;
  t.write("n.txt", "32768,5\r\n");
  pc().opentext("n.txt", 1);
  EXPECT_THROW(pc().readnumitem(1), RuntimeError);
  EXPECT_EQ(pc().readnumitem(1), 5) << "the item that failed was consumed, the next one follows";
}

TEST(TextItems, OpeningAndClosingErrors) {
  TestDesk t;
  t.write("ini\\a.ini", "x\r\n");
  // An absent file in a directory that exists is error 53, an absent directory 76, and a wildcard
  // in the name 64.
  EXPECT_EQ(error_of([] { pc().opentext("missing.txt", 1); }), 53);
  EXPECT_FALSE(t.exists("missing.txt")) << "an item open creates nothing";
  EXPECT_EQ(error_of([] { pc().opentext("nodir\\a.ini", 1); }), 76);
  EXPECT_EQ(error_of([] { pc().opentext("ini\\*.ini", 1); }), 64);
  EXPECT_EQ(error_of([] { pc().opentext("ini\\a.in?", 1); }), 64);
  EXPECT_EQ(error_of([] { pc().opentext("ini", 1); }), 75) << "a directory is no text file";

  pc().opentext("INI\\A.INI", 15);
  EXPECT_EQ(error_of([] { pc().opentext("ini\\a.ini", 15); }), 55);
  EXPECT_EQ(pc().readstritem(15), "x") << "the failed open left the open file alone";

  // The unary plus turns each lambda into a plain function pointer, giving the three one type so
  // that the list can hold them.
  for (auto read : {+[] { pc().readstritem(2); }, +[] { pc().readnumitem(2); }, +[] { pc().textend(2); }})
    EXPECT_EQ(error_of(read), 52);
  EXPECT_NO_THROW(pc().closetext(2)) << "closing a number that is not open does nothing";

  pc().closetext(15);
  EXPECT_EQ(error_of([] { pc().textend(15); }), 52);
  pc().opentext("ini\\a.ini", 15);
  pc().opentext("ini\\a.ini", 1);
  pc().closealltext();
  EXPECT_EQ(error_of([] { pc().textend(15); }), 52);
  EXPECT_EQ(error_of([] { pc().textend(1); }), 52);
}

TEST(TextItems, ByteFileUnderTheNumberIsNoTextFile) {
  TestDesk t;
  t.write("a.bin", "x\r\n");
  pc().openbinary("a.bin", 3);
  EXPECT_EQ(error_of([] { pc().readstritem(3); }), 52);
}

// Items that straddle the buffer's edge read the same, and the file is read 512 bytes a time.
TEST(TextItems, ItemsAcrossTheBufferEdgeAndOneRefillPer512Bytes) {
  // With 505 the closing quote is byte 511, the last of the first buffer; with 512 the filler
  // fills the buffer and the comma opens the next. The lengths between move the edge through the
  // quoted item byte by byte.
  for (int pad = 505; pad <= 512; ++pad) {
    TestDesk t;
    const std::string filler(size_t(pad), 'p');
    t.write("b.txt", filler + ",\"q,\r\n\"\r\n123\r\nlast\r\n");
    pc().opentext("b.txt", 1);
    EXPECT_EQ(pc().readstritem(1), filler);
    EXPECT_EQ(pc().readstritem(1), "q,\r\n") << pad;
    EXPECT_EQ(pc().readnumitem(1), 123) << pad;
    EXPECT_EQ(pc().readstritem(1), "last") << pad;
    EXPECT_EQ(pc().textend(1), -1) << pad;
  }

  // Every line end and separator of short items on the edge in turn.
  for (int pad = 498; pad <= 512; ++pad) {
    TestDesk t;
    const std::string filler(size_t(pad), 'p');
    t.write("c.txt", filler + ",ab\r\n\"c\"\r\n\"d\"  ,e,\"f\"\r\ng\r\n");
    pc().opentext("c.txt", 1);
    std::string got;
    for (int i = 0; i < 7; ++i) got += pc().readstritem(1) + "|";
    EXPECT_EQ(got, filler + "|ab|c|d|e|f|g|") << pad;
    EXPECT_EQ(pc().textend(1), -1) << pad;
  }

  TestDesk t;
  std::string big;
  for (int i = 0; i < 400; ++i) big += std::to_string(i) + "\r\n";
  t.write("big.txt", big);
  pc().opentext("big.txt", 1);
  EXPECT_EQ(pc().readnumitem(1), 0);
  // refill_offset is where the next refill will start reading. The file has 1890 bytes, so it ends
  // at 1890 after three full buffers and one of 354.
  EXPECT_EQ(pc().files().find(1)->refill_offset, 512) << "one buffer read so far";
  for (int i = 1; i < 400; ++i) ASSERT_EQ(pc().readnumitem(1), i);
  EXPECT_EQ(pc().files().find(1)->refill_offset, int64_t(big.size()));
}

// Seeking the next item that begins with a "C" reads the file exactly as readstritem and
// textend called in turn would: the same items found, at the same read offsets, the same end
// and the same errors. Files of separators, quotes, line ends, tabs, 00h and 1Ah in random
// order, some of them long enough to straddle the buffer's edge.
// The file opened as text file 1 and read by read, which notes each item it finds: the items
// noted with their read offsets, then the offset where the file ended, or the error's number.
template <class Read>
std::string read_file_by(const std::string& bytes, Read read) {
  TestDesk t;
  t.write("s.txt", bytes);
  pc().opentext("s.txt", 1);
  std::string out;
  Bytes item;
  // The offset after each item is recorded too, so a reader that finds the right item but stops a
  // byte early or late is caught.
  const auto note = [&] { out += item + "@" + std::to_string(pc().text_read_offset(1)) + "|"; };
  try {
    read(item, note);
    out += "end@" + std::to_string(pc().text_read_offset(1));
  } catch (const RuntimeError& e) {
    out += "E" + std::to_string(e.number());
  }
  return out;
}

std::string read_each_in_turn(const std::string& bytes) {
  return read_file_by(bytes, [](Bytes& item, const auto& note) {
    for (;;) {
      pc().readstritem(1, item);
      if (!item.empty() && item[0] == 'C') note();
      if (pc().textend(1)) break;
    }
  });
}

std::string read_seeking(const std::string& bytes) {
  return read_file_by(bytes, [](Bytes& item, const auto& note) {
    while (pc().readstritem_seeking(1, 'C', item)) {
      note();
      // Asked after each hit, as in the plain reading. Without it a hit on the file's last item
      // would be followed by another seek, where the plain reading has already stopped.
      if (pc().textend(1)) break;
    }
  });
}

TEST(TextItems, SeekingAnItemReadsAsReadingEachOneInTurn) {
  const std::string fixed[] = {
      "Text,\"Colours\",8,6,0,\"mssans\"\r\n\"Controlup 03,Text\"\r\n\"$c10C\",8,236\r\n",
      "a,  \"Cq\"  ,b\r\n\tC x ,\t\"Cy\"z,C\r",
      "C\rC\nC\r\n\nC,\"\",,C",
      "x,\"C\0y\",\x1A C"s,
      std::string(509, 'p') + ",Cab\r\n\"Ccd\"\r\nCef",
      std::string(510, ' ') + "\"C" + std::string(600, 'q') + "\",C\r\n",
      "\"unended C",
  };
  for (const std::string& bytes : fixed) EXPECT_EQ(read_seeking(bytes), read_each_in_turn(bytes)) << bytes;

  // The doubled CR LF makes that pair twice as likely; picks 12 and 13 stand for 00h, which a C
  // string cannot carry.
  const char* const pieces[] = {"C", "Cx", "x", "yy", " ", "\t", ",", "\"", "\r", "\n", "\r\n", "\r\n"};
  uint32_t seed = 2024;
  for (int n = 0; n < 300; ++n) {
    std::string bytes;
    const int length = n % 3 == 0 ? 1400 : 60;
    while (int(bytes.size()) < length) {
      // Unsigned wraparound is well defined, so the fixed seed gives the same files on each run;
      // the high half is used because the low bits of such a generator repeat quickly.
      seed = seed * 1103515245u + 12345u;
      const uint32_t pick = (seed >> 16) % 14;
      bytes += pick >= 12 ? std::string(1, '\0') : std::string(pieces[pick]);
    }
    if (n % 7 == 0) bytes += "\x1A tail";
    ASSERT_EQ(read_seeking(bytes), read_each_in_turn(bytes)) << n;
  }
}

TEST(TextItems, MalformedFilesEndWithoutCrashOrHang) {
  // Deterministic junk: every byte value, with more line ends, quotes and 1Ah than chance.
  std::string junk;
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    junk += char((seed >> 16) & 0xFF);
  }
  // A 1Ah would end the file there and leave the junk behind it unread.
  junk.erase(std::remove(junk.begin(), junk.end(), '\x1A'), junk.end());
  const std::string files[] = {
      junk,
      std::string(100000, 'x') + "\r\n",
      "\"" + std::string(100000, 'y'),
      std::string(100000, ' '),
      std::string(100000, '\n'),
      std::string(100000, ','),
  };
  for (const auto& bytes : files) {
    TestDesk t;
    t.write("m.txt", bytes);
    pc().opentext("m.txt", 1);
    size_t reads = 0;
    // Each read must use up at least one byte, so more reads than bytes would mean a reader that
    // stands still; the bound turns that endless loop into a failure.
    for (; reads <= bytes.size(); ++reads) {
      try {
        if (pc().textend(1)) break;
        if (reads % 3 == 2) pc().readnumitem(1);
        else pc().readstritem(1);
      } catch (const RuntimeError& e) {
        // Error 62 is the end of the file; after 6 or 13 the bad item is already consumed, so
        // reading goes on.
        if (e.number() == 62) break;
        EXPECT_TRUE(e.number() == 6 || e.number() == 13) << e.number();
      }
    }
    EXPECT_LE(reads, bytes.size()) << "every read moves forward";
  }
  TestDesk t;
  t.write("long.txt", std::string(100000, 'x') + "\r\n");
  pc().opentext("long.txt", 1);
  // The one item runs over 196 fills of the 512-byte buffer and still comes back whole.
  EXPECT_EQ(pc().readstritem(1).size(), 100000u) << "nothing is cut";
}

}  // namespace
}  // namespace vesk::test
