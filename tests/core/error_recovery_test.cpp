// The error trap: the message from ini\errors.ini, the key that stays queued, the restart.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/error_trap.h"
#include "support/test_desk_run.h"

namespace vesk::test {
namespace {

// Text rows and columns count from 1 here. Trailing blanks are cut, so a blank that the program
// itself printed at the end of a line has to be checked through text_char. On a row of blanks
// find_last_not_of gives npos, which plus 1 wraps to 0, and the result is an empty string.
std::string text_line(int line) {
  std::string s;
  for (int col = 1; col <= pc().screen().text_cols(); ++col) s += char(pc().screen().text_char(line, col));
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The empty app bar list has to be written after the copy, which would otherwise put the default
// list back. With a count of 0 no icon file is opened, so an error 53 or 62 in these runs comes
// from what the test itself breaks.
void write_desk(TestDesk& t) {
  t.copy_default_desk();
  t.write("ini\\appbar.ini", "0\r\n");
}

// One Enter answers the first trap; the restart meets the same missing file and traps again. The
// lines read after the run are therefore those of the second message, still on the mode 12 screen.
TEST(ErrorTrap, AMissingWindowFileShowsItsLineAndRestartsAfterAKey) {
  TestDesk t;
  write_desk(t);
  t.write("ini\\autoexec.ini", "1\r\nwin\\missing.win\r\n");
  t.script("wait 5\nkey Enter\nwait 5\n");
  const RunResult r = run_test_desk(t);
  EXPECT_EQ(r.end, RunEnd::kHost);
  EXPECT_EQ(r.count("trap 53"), 2) << "the cause persists: the restart fails again";
  EXPECT_EQ(text_line(1), "An error has occured.");
  EXPECT_EQ(text_line(2), "053 File not found");
  EXPECT_EQ(text_line(3), "Data may have been lost.");
  EXPECT_EQ(text_line(4), "Press a key to attempt to continue.");
  EXPECT_EQ(pc().screen().mode(), 12);
}

TEST(ErrorTrap, AnUnknownNumberShowsTheCodeForm) {
  TestDesk t;
  write_desk(t);
  // The second entry needs its quotes: without them the comma would split it into two items.
  t.write("ini\\errors.ini", "053 File not found\r\n\"009 Subscript, out of range\"\r\n");
  t.write("ini\\autoexec.ini", "1\r\nwin\\short.win\r\n");
  t.write("win\\short.win", "10,10,100\r\n");  // ends inside its header: 62
  const RunResult r = run_test_desk(t);
  EXPECT_EQ(r.count("trap 62"), 1);
  EXPECT_EQ(text_line(1), "An unkown error has occurred.");
  EXPECT_EQ(text_line(2), "Code 62");
  EXPECT_EQ(pc().screen().text_char(2, 8), ' ') << "a trailing blank stands behind the digits";
  EXPECT_EQ(text_line(3), "Data may have been lost.");
}

// The first run has to pass both 062 entries and still take the last item, which ends at the end
// of the file instead of a line end. The second run has two entries for its error 62 and must stop
// at the earlier one.
TEST(ErrorTrap, TheFirstOfTwoEntriesAndTheLastItemMatch) {
  TestDesk t;
  write_desk(t);
  t.write("ini\\errors.ini", "062 first\r\n062 second\r\n053 File not found");  // no line end at all
  t.write("ini\\autoexec.ini", "1\r\nwin\\missing.win\r\n");
  run_test_desk(t);
  EXPECT_EQ(text_line(2), "053 File not found");
  TestDesk u;
  write_desk(u);
  u.write("ini\\errors.ini", "062 first\r\n062 second\r\n");
  u.write("ini\\autoexec.ini", "1\r\nwin\\short.win\r\n");
  u.write("win\\short.win", "10,10\r\n");
  run_test_desk(u);
  EXPECT_EQ(text_line(2), "062 first");
}

TEST(ErrorTrap, AnEntryIsMatchedByItsFirstThreeCharacters) {
  struct Case {
    const char* errors;
    const char* line1;
    const char* line2;
  };
  const char* kMatched = "An error has occured.";
  const char* kUnknown = "An unkown error has occurred.";
  // The three characters are compared as a number: "53 " and " 53" both give 53, "0531" is cut to
  // "053", and "530" is 530 and so is passed over. "x53" and "Fil" begin with no digit and match
  // nothing, which leaves the code form.
  const Case cases[] = {
      {"53 File not found\r\n", kMatched, "53 File not found"},
      {"\" 53 A quoted blank first\"\r\n", kMatched, " 53 A quoted blank first"},
      {"0531 Four digits\r\n", kMatched, "0531 Four digits"},
      {"530 Not this one\r\n053 But this\r\n", kMatched, "053 But this"},
      {"x53 No number\r\nFile not found\r\n", kUnknown, "Code 53"},
  };
  for (const Case& c : cases) {
    TestDesk t;
    write_desk(t);
    t.write("ini\\errors.ini", c.errors);
    t.write("ini\\autoexec.ini", "1\r\nwin\\missing.win\r\n");
    const RunResult r = run_test_desk(t);
    EXPECT_EQ(r.count("trap 53"), 1) << c.errors;
    EXPECT_EQ(text_line(1), c.line1) << c.errors;
    EXPECT_EQ(text_line(2), c.line2) << c.errors;
  }
}

TEST(ErrorTrap, TheKeyThatEndsTheWaitReachesTheRestartedDesktop) {
  TestDesk t;
  write_desk(t);
  // The colour is set before the run and survives the restart, so one F5 takes it from 9 to 10.
  // Had the trap swallowed the key, it would still be 9.
  t.state().activetitlecolour = 9;
  t.write("ini\\autoexec.ini", "1\r\nwin\\icon.win\r\n");
  // The script fails on its first drawing pass, after init2 has built the desktop.
  t.write("win\\icon.win", "10,30,200,200,\"Icon\"\r\nShowvesk,nothere.ico,1,1\r\n");
  t.script("wait 2\nkey F5\npasses 3\n");
  const RunResult r = run_test_desk(t);
  EXPECT_GE(r.count("trap 53"), 1);
  EXPECT_EQ(t.state().activetitlecolour, 10) << "F5 was read by the first key poll after the restart";
}

TEST(ErrorTrap, ClosesEveryFileAndForgetsTheOpenWindowFiles) {
  // An error while both scripts are suspended by a drag: their files are open under 1 and 2,
  // and a font under 3. Without the reset the restarted scripts would read closed files.
  TestDesk t({.script = "key Enter\n"});
  write_desk(t);
  for (const char* name : {"a.win", "b.win", "f.fnt"}) t.write(name, "1\r\n");
  pc().opentext("a.win", 1);
  pc().opentext("b.win", 2);
  pc().openbinary("f.fnt", 3);
  desk().winopen[1] = desk().winopen[2] = 1;
  // The trap is called directly here, without init2, so the test sets the graphics mode itself.
  pc().setscreen(12);
  error_trap(53);
  EXPECT_EQ(text_line(2), "053 File not found");
  EXPECT_EQ(desk().winopen[1], 0);
  EXPECT_EQ(desk().winopen[2], 0);
  EXPECT_EQ(pc().freefile(), 1);
  // A free number 1 says nothing about higher numbers, so 30 is opened as well.
  EXPECT_EQ(error_of([] { pc().opentext("ini\\errors.ini", 30); }), 0) << "the error file is closed too";
  EXPECT_FALSE(pc().pollkey().empty()) << "the key that ended the wait stays queued";
}

TEST(ErrorTrap, AnErrorInsideTheTrapEndsTheProgram) {
  // An empty error file cannot give an item (62); a missing one cannot be opened (53).
  for (const bool present : {true, false}) {
    TestDesk t;
    write_desk(t);
    if (present) t.write("ini\\errors.ini", "");
    else std::remove(t.host_path("ini\\errors.ini").c_str());
    t.write("ini\\autoexec.ini", "1\r\nwin\\missing.win\r\n");
    const RunResult r = run_test_desk(t);
    EXPECT_EQ(r.end, RunEnd::kFatal);
    // The status is that of the second error, not of the one that called the trap. Only the empty
    // file shows this, with 53 outside and 62 inside; with the file missing both are 53.
    EXPECT_EQ(r.status, present ? 62 : 53);
    EXPECT_EQ(r.events().back(), present ? "end fatal 62" : "end fatal 53");
  }
}

// Broken desktop directories: each gives the trap's message and a restart, or the program's
// end with its report; none crashes or waits without a key.
TEST(ErrorTrap, BrokenDesktopDirectories) {
  // Null bytes remove the file, while an empty string leaves it in place with no content; the two
  // give different errors, 53 and 62.
  struct Case {
    const char* what;
    const char* file;
    const char* bytes;
    const char* event;
  };
  const Case cases[] = {
      {"no palette", "defpal.vpl", nullptr, "trap 53"},
      {"short palette", "defpal.vpl", "1,2,3\r\n", "trap 62"},
      {"palette number too big", "defpal.vpl", "99999\r\n", "trap 6"},
      {"no start-up list", "ini\\autoexec.ini", nullptr, "trap 53"},
      {"empty start-up list", "ini\\autoexec.ini", "", "trap 62"},
      {"no app bar list", "ini\\appbar.ini", nullptr, "trap 53"},
      {"app bar list short of its entries", "ini\\appbar.ini", "2\r\nicons\\exit.ico\r\n", "trap 62"},
      {"a window file that ends inside a command", "win\\welcome.win",
       "10,30,200,200,\"W\"\r\nText,\"hello\",1,2\r\n", "trap 62"},
  };
  for (const auto& c : cases) {
    TestDesk t;
    t.copy_default_desk();
    if (c.bytes) t.write(c.file, c.bytes);
    else std::remove(t.host_path(c.file).c_str());
    t.script("passes 5\n");
    const RunResult r = run_test_desk(t);
    EXPECT_GE(r.count(c.event), 1) << c.what;
  }
}

}  // namespace
}  // namespace vesk::test
