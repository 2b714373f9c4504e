// The tools' item reader: each item's line as an editor shows it, kept up with the desktop's
// own reader over every kind of line end, and the lines of items that fail.
#include "common/item_reader.h"

#include <gtest/gtest.h>

#include "support/test_desk.h"

namespace vesk::test {
namespace {

TEST(ItemReader, GivesTheLineWhereEachItemBegins) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> lines;  // of the items, read as texts until the file ends
  };
  const Case cases[] = {
      {"CR LF, an empty line an empty item", "a,b\r\nc\r\n\r\nd\r\n", {1, 1, 2, 3, 4}},
      {"a bare CR ends a line in an editor", "a\rb\rc", {1, 2, 3}},
      // The desktop runs a bare LF into the item; an editor shows the next line.
      {"bare LF", "a,b\nc,d\r\n", {1, 1, 2}},
      {"spaces and 00h before an item", std::string("a\r\n  \0\0b", 8), {1, 2}},
      {"quoted item over a line end", "\"x\r\ny\",z\r\n", {1, 2}},
  };
  for (const Case& c : cases) {
    TestDesk t;
    t.write("f.txt", c.bytes);
    tools::ItemReader r(t.machine(), "f.txt");
    std::vector<int> lines;
    while (!r.at_end()) {
      if (error_of([&] { r.text(); })) break;
      lines.push_back(r.line());
    }
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST(ItemReader, AFailedReadNamesTheLineOfTheMissingItem) {
  TestDesk t;
  t.write("f.txt", "1,2\r\n3\r\n");
  tools::ItemReader r(t.machine(), "f.txt");
  for (int i = 0; i < 3; ++i) r.number();
  // Behind the last line end, the missing item belongs to the last line.
  EXPECT_EQ(error_of([&] { r.number(); }), err::kInputPastEnd);
  EXPECT_EQ(r.line(), 2);
}

TEST(ItemReader, LineOfCountsFromAnyOffsetAgain) {
  const std::string b = "a\r\nb\nc\rd";
  tools::LineCounter lines(b);
  EXPECT_EQ(lines.line_at(7), 4);
  EXPECT_EQ(lines.line_at(3), 2);  // a step back counts again
  EXPECT_EQ(tools::line_of(b, 5), 3);
  EXPECT_EQ(tools::line_of("a\r\n", 3), 1);
}

}  // namespace
}  // namespace vesk::test
