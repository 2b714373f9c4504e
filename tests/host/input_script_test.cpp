// Reading input scripts: what each command becomes, and the lines that are refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/input_script.h"
#include "machine/pc_keys.h"
#include "support/test_desk.h"

namespace vesk {
namespace {

// One script holds nearly every kind of command, and its flat list of operations is compared
// first. The numeric indices further down are positions in that list, so a line added to the
// script shifts each index after it.
TEST(InputScript, CommandsAndTheirExpansions) {
  const auto s = parse_script(
      "\xEF\xBB\xBF# a comment, after the byte order mark of an editor\n"
      "\n"
      "wait 1.5\n"
      "passes 3   # trailing comment\n"
      "click 163 458\n"
      "down right\n"
      "key F5\n"
      "type A b#\n"
      "press Shift\n"
      "key #  # the key, then a comment\n"
      "shot out.png\r\n"
      "quit\n");
  std::vector<ScriptOp> ops;
  for (const auto& c : s) ops.push_back(c.op);
  using O = ScriptOp;
  // A click becomes five operations: move, down, passes, up, passes. The key command gives a press
  // and a release, while press gives the key down alone. That puts the right button at 7, F5 at 8
  // and 9, the four typed characters at 10 to 17, Shift at 18, the # key at 19 and 20, and the
  // shot at 21.
  const std::vector<ScriptOp> expected = {
      O::kWait, O::kPasses, O::kMove, O::kDown, O::kPasses, O::kUp, O::kPasses, O::kDown, O::kKeyDown, O::kKeyUp,
      // "A b#": four characters, each a press and a release
      O::kKeyDown, O::kKeyUp, O::kKeyDown, O::kKeyUp, O::kKeyDown, O::kKeyUp, O::kKeyDown, O::kKeyUp,
      O::kKeyDown, O::kKeyDown, O::kKeyUp, O::kShot, O::kQuit};
  EXPECT_EQ(ops, expected);
  // Waits are held in microseconds, so 1.5 seconds becomes 1500000.
  EXPECT_EQ(s[0].amount, 1500000u);
  EXPECT_EQ(s[1].amount, 3u);
  EXPECT_EQ(s[2].x, 163);
  EXPECT_EQ(s[2].y, 458);
  EXPECT_EQ(s[7].button, MouseButton::kRight);
  // Keys as the machine reads them.
  test::TestDesk t;
  // A parsed command holds its key in the script's form; the scan code comes only from resolving
  // it against a machine, which the test desk supplies.
  const auto pc = [&t](const ScriptCommand& c) { return pc_key_of(c.key, t.machine()); };
  // The function keys' scan codes run in sequence from F1, so F5 is four further on.
  EXPECT_EQ(pc(s[8]).scan, scan::kF1 + 4);
  EXPECT_TRUE(pc(s[10]).with_shift) << "a capital is typed with Shift";
  EXPECT_EQ(pc(s[19]).scan, 0x04) << "# is Shift and 3";
  EXPECT_TRUE(pc(s[19]).with_shift);
  // The shot line ends in CR LF, and the CR must not become part of the file name.
  EXPECT_EQ(s[21].file, "out.png");
}

TEST(InputScript, RefusesLinesItCannotReadWithTheirNumber) {
  const char* bad[] = {
      "wait\n", "wait -1\n", "wait 1s\n", "wait 86400.5\n", "passes x\n", "move 1\n", "move 1 2 3\n", "down middle finger\n", "up middle\n",
      "key NoSuchKey\n", "key F13\n", "key ##\n", "key\n", "type\n", "shot\n", "jump 3\n", "type \x01\n", "quit now\n",
  };
  for (const char* line : bad) {
    // The blank second line counts too, which puts the bad line at number 3.
    const std::string script = std::string("wait 1\n\n") + line;
    try {
      parse_script(script);
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
  }
}

TEST(InputScript, LinesOfOtherWhiteSpaceAreBlank) {
  // A vertical tab, a form feed, the blank line of a file with CR CR LF ends, and comments
  // after them.
  const std::string lines[] = {"\v", "\f", "\r\r", " \v\t\f ", "\v# comment", "\f  #"};
  for (const std::string& line : lines) {
    const auto s = parse_script("wait 1\r\n" + line + "\nquit\n");
    ASSERT_EQ(s.size(), 2u) << testing::PrintToString(line);
    EXPECT_EQ(s[1].op, ScriptOp::kQuit);
    EXPECT_EQ(s[1].line, 3);
  }
  EXPECT_EQ(parse_script("wait\v2\f\n")[0].amount, 2000000u) << "words apart by any white space";
}

// Lines end in LF, CR LF or a CR alone; CRs before an LF are one end, as before.
TEST(InputScript, EveryKindOfLineEndEndsALine) {
  const std::string ends[] = {"\n", "\r\n", "\r", "\r\r\n"};
  for (const std::string& end : ends) {
    SCOPED_TRACE(testing::PrintToString(end));
    const std::string text = "wait 1" + end + end + "key a" + end + "quit" + end;
    const auto s = parse_script(text);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].amount, 1000000u);
    EXPECT_EQ(s[1].line, 3);
    EXPECT_EQ(s[3].op, ScriptOp::kQuit);
    EXPECT_EQ(s[3].line, 4);
    try {
      parse_script("wait 1" + end + "jump" + end);
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), "script line 2: unknown command \"jump\"");
    }
  }
}

// Every line that cannot be read is named, one a line, the first twenty, then how many more.
TEST(InputScript, NamesEveryBadLineUpToTwentyThenCountsTheRest) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += i % 3 == 0 ? "wait 1\n" : "wait x\n";  // 20 bad lines, then 10 good
  for (int i = 0; i < 4; ++i) text += "down middle\n";
  try {
    parse_script(text);
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& e) {
    const std::string message = e.what();
    // Twenty named lines and the closing count make 21 lines with 20 breaks between them, and none
    // after the last.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 20) << message;
    EXPECT_EQ(message.substr(0, message.find('\n')), "script line 1: wait needs seconds from 0 to 86400, such as 2 or 0.5");
    EXPECT_NE(message.find("\nscript line 29: wait needs"), std::string::npos) << message;
    EXPECT_EQ(message.find("line 31"), std::string::npos) << message;
    EXPECT_EQ(message.substr(message.rfind('\n') + 1), "and 4 more lines that cannot be read");
  }
}

// A file name with spaces (or "#") is given in double quotes; the messages say so.
TEST(InputScript, FileNamesWithSpacesAreQuoted) {
  const std::pair<std::string, std::string> names[] = {
      {"shot \"out of range.png\"", "out of range.png"},
      {"text \"a#b.txt\"   # the text grid", "a#b.txt"},
      {"shot\t\"runs/x y.png\"", "runs/x y.png"},
      {"shot plain.png # no quotes needed", "plain.png"},
  };
  for (const auto& [line, name] : names) {
    const auto s = parse_script(line + "\n");
    ASSERT_EQ(s.size(), 1u) << line;
    EXPECT_EQ(s[0].file, name);
  }
  const std::pair<std::string, std::string> refused[] = {
      {"shot runs/out of range.png", "shot takes one file name: put a name with spaces in double quotes, such as "
                                     "shot \"out of range.png\""},
      {"text \"unclosed.txt", "text: the file name's closing double quote is missing"},
      {"shot \"a.png\" b.png", "shot takes one file name; \"b.png\" follows it"},
      {"shot \"\"", "shot needs a file name"},
      {"shot", "shot needs a file name"},
  };
  // The table leaves out the prefix with the line number, which the comparison below adds.
  for (const auto& [line, message] : refused) {
    try {
      parse_script(line + "\n");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), "script line 1: " + message);
    }
  }
}

// Scripts with a NUL inside are built with an explicit length, 11 and 17 bytes, because a plain
// literal would stop at the NUL. Control bytes must come back as a backslash, x and two capital
// hex digits. A long word is cut to its first 40 bytes: the y and 39 of the z's in the last case,
// whose full length is 1 + 100000 = 100001.
TEST(InputScript, MessagesSayTheLimitAndShowEveryByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"passes 2000000000\n", "passes needs a count from 0 to 100000000"},
      {std::string("jump\0ahead\n", 11), "unknown command \"jump\\x00ahead\""},
      {"fly\x1b[2J\n", "unknown command \"fly\\x1B[2J\""},
      {"type \x01\n", "type: no key types the character \\x01"},
      {std::string("shot a.png\0b.png\n", 17), "shot: a file name cannot hold a NUL byte"},
      {"down middle\n", "down takes left or right: the desktop reads no middle button"},
      {"clock -1\n", "clock needs the seconds since the start, such as 22.427"},
      // A long word is shown by its first few dozen bytes and its length.
      {std::string(1 << 20, 'x') + "\n", "unknown command \"" + std::string(40, 'x') + "...\" (1048576 bytes)"},
      {"shot \"a.png\" y" + std::string(100000, 'z') + "\n",
       "shot takes one file name; \"y" + std::string(39, 'z') + "...\" (100001 bytes) follows it"},
  };
  for (const auto& [script, message] : cases) {
    try {
      parse_script(script);
      // The script is printed escaped, since some cases hold control bytes that would not show in
      // the test log.
      ADD_FAILURE() << "accepted: " << testing::PrintToString(script);
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), "script line 1: " + message);
    }
  }
}

}  // namespace
}  // namespace vesk
