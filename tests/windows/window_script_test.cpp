// Window scripts: command words that paint only in a redraw, control lines that fire while a
// button is held or up (quoted, unquoted, nested, with a short number field), titles that are
// command words, and scripts that are cut short or name buttons outside the table.
#include <gtest/gtest.h>

#include <string>

#include "windows/window_test_desk.h"
#include "windows/windows.h"

namespace vesk::test {
namespace {

// Window 1 at (100, 100)-(300, 250), the only window and active; its client origin is
// (102, 120). Button 5, if the script defines it with Button,5,..,10,10,40,30, lies at
// (112, 130)-(142, 150).
constexpr char kButton5[] = "Button,5,\"\",10,10,40,30\r\n";
constexpr int16_t kInsideButton5X = 120, kInsideButton5Y = 140;

struct ScriptDesk : WindowDesk {
  explicit ScriptDesk(const std::string& script, const std::string& title = "\"Title\"") {
    window(1, 100, 100, 300, 250);
    t.write("w1.win", "100,100,300,250," + title + "\r\n" + script);
    desk().wincount = 1;
    desk().activewin = 1;
  }
  // One main-loop call of the script; with redraw as after a frame redraw.
  static void run(bool redraw = false) {
    if (redraw) desk().winredraw[1] = 1;
    runwindow(desk().winfile[1], 1);
  }
  // The script's tones in one call.
  int beeps_in_run(bool redraw = false) {
    const int before = tones();
    run(redraw);
    return tones() - before;
  }
};

bool file_open(int number) { return pc().files().find(number) != nullptr; }

TEST(RunWindow, AHeaderOnlyFileIsReadToItsEndAndClosed) {
  ScriptDesk s("");
  ScriptDesk::run(true);
  EXPECT_EQ(desk().winopen[1], 0);
  EXPECT_EQ(desk().winredraw[1], 0);
  EXPECT_FALSE(file_open(1));
  EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground));
}

TEST(RunWindow, WhileSuspendedItOnlyOpensTheFileAndLaterStartsFromTheFirstItem) {
  ScriptDesk s("", "Beep");
  desk().dragmode = 1;
  EXPECT_EQ(s.beeps_in_run(true), 0);
  EXPECT_EQ(desk().winopen[1], 1);
  EXPECT_TRUE(file_open(1));
  EXPECT_EQ(s.beeps_in_run(), 0) << "still suspended; the file is not opened twice";
  desk().dragmode = 0;
  EXPECT_EQ(s.beeps_in_run(), 1) << "the title, the fifth item, was read";
  EXPECT_EQ(desk().winopen[1], 0);
  EXPECT_FALSE(file_open(1));
}

TEST(RunWindow, CommandWordsPaintOnlyInARedraw) {
  // "B" is one pixel two rows and two columns from the text's corner.
  ScriptDesk s("Text,B,10,5,4,mssans\r\nBeep\r\n");
  EXPECT_EQ(s.beeps_in_run(), 0);
  EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground));
  EXPECT_EQ(s.beeps_in_run(true), 1);
  EXPECT_EQ(pc().screen().pixel(102 + 10 + 2, 120 + 5 + 2), 4);
  EXPECT_EQ(desk().winredraw[1], 0);
  pc().fillrect(0, 0, 639, 479, kBackground);
  EXPECT_EQ(s.beeps_in_run(), 0) << "the flag was cleared at the end";
  EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground));
}

TEST(RunWindow, TheButtonCommandFillsItsSlotFromTheWindowsPosition) {
  ScriptDesk s{std::string(kButton5)};
  desk().btnpressed[5] = 1;
  ScriptDesk::run(true);
  const DesktopState& d = desk();
  EXPECT_EQ(d.btnx1[5], 112);
  EXPECT_EQ(d.btny1[5], 130);
  EXPECT_EQ(d.btnx2[5], 142);
  EXPECT_EQ(d.btny2[5], 150);
  EXPECT_EQ(d.btnused[5], 1);
  EXPECT_EQ(d.btnowner[5], 1);
  EXPECT_EQ(d.btnpressed[5], 1) << "kept, and drawn that way";
  EXPECT_EQ(pc().screen().pixel(113, 131), 3);
  EXPECT_EQ(pc().screen().pixel(141, 149), 7);
}

TEST(RunWindow, ArgumentsAreItemsOfTheirOwnWhenNothingIsPainted) {
  // The text argument is a control line: read on its own, it fires (button 1 is not held and
  // the window has the focus); as the argument of a Text that runs, it is only text.
  ScriptDesk s("Text,\"Controlup 01,Beep\",0,0,0,mssans\r\nShowvesk,i.ico,Beep,Beep\r\n");
  s.t.write("i.ico", "1,1\r\n16\r\n");
  EXPECT_EQ(s.beeps_in_run(), 1);
  EXPECT_EQ(s.beeps_in_run(true), 0);
}

// Button 5 defined in a redraw, then held or not for each further call.
struct ButtonScript : ScriptDesk {
  explicit ButtonScript(const std::string& lines) : ScriptDesk(std::string(kButton5) + lines) {
    ScriptDesk::run(true);
  }
  int beeps_held(bool held) {
    mouse(held ? -1 : 0, kInsideButton5X, kInsideButton5Y);
    return beeps_in_run();
  }
};

TEST(RunWindow, ControldownFiresOnEveryCallWhileItsButtonIsHeld) {
  ButtonScript s("\"Controldown 05,Beep\"\r\n");
  EXPECT_EQ(s.beeps_held(true), 1);
  EXPECT_EQ(desk().btnpressed[5], 1) << "asking repaints it pressed";
  EXPECT_EQ(s.beeps_held(true), 1);
  EXPECT_EQ(s.beeps_held(false), 0);
  EXPECT_EQ(desk().btnpressed[5], 0);
  EXPECT_EQ(s.beeps_held(true), 1);
}

TEST(RunWindow, ControlupFiresWhileItsButtonIsUpAndTheWindowHasTheFocus) {
  ButtonScript s("\"Controlup 05,Beep\"\r\n");
  EXPECT_EQ(s.beeps_held(false), 1);
  EXPECT_EQ(s.beeps_held(false), 1);
  EXPECT_EQ(s.beeps_held(true), 0);
  desk().activewin = 2;
  EXPECT_EQ(s.beeps_held(false), 0);
  desk().activewin = 1;
  desk().btnowner[5] = 2;  // the other window's button counts as up, held or not
  EXPECT_EQ(s.beeps_held(true), 1);
}

TEST(RunWindow, ANestedControlLineNeedsBothConditions) {
  // Button 2 at (132, 130)-(162, 150) beside button 5.
  ButtonScript s("Button,2,\"\",30,10,60,30\r\n\"Controldown 05,Controlup 02,Beep\"\r\n");
  ScriptDesk::run(true);
  EXPECT_EQ(s.beeps_held(true), 1);  // 5 held, 2 up
  EXPECT_EQ(s.beeps_held(false), 0);
  WindowDesk::mouse(-1, 145, 140);  // 2 held
  EXPECT_EQ(s.beeps_in_run(), 0);
}

TEST(RunWindow, AOneDigitNumberBeforeTheCommaCostsTheCommandItsFirstLetter) {
  ButtonScript s("\"Controldown 5,Beep\"\r\n");
  EXPECT_EQ(s.beeps_held(true), 0) << "the command part is \"eep\"";
  EXPECT_EQ(desk().btnpressed[5], 1) << "but the number named button 5";
  ButtonScript spaced("\"Controldown  5,Beep\"\r\n");
  EXPECT_EQ(spaced.beeps_held(true), 1);
}

TEST(RunWindow, TheCommandPartIsNoLongerThanWhatFollowsTheFirstComma) {
  // A comma behind the command word cuts the command part to as many characters as follow
  // that comma: here the four of the second "Beep", so the part is "Beep" and it runs.
  struct Case {
    const char* line;
    bool held;
  };
  const Case cases[] = {
      {"\"Controldown 05 Beep,Beep\"", true},
      {"\"Controlup 05 Beep,Beep\"", false},
  };
  for (const Case& c : cases) {
    ButtonScript s(std::string(c.line) + "\r\n");
    EXPECT_EQ(s.beeps_held(c.held), 1) << c.line;
  }
  ButtonScript longer("\"Controldown 05 Beep,Beeps\"\r\n");
  EXPECT_EQ(longer.beeps_held(true), 0) << "\"Beep,\" is no command word";
}

TEST(RunWindow, AnUnquotedControlLineSwitchesPaintingOnForTheWordBehindIt) {
  ButtonScript s("Controldown 05,Beep\r\n");
  EXPECT_EQ(s.beeps_held(true), 1);
  EXPECT_EQ(s.beeps_held(false), 0);
  EXPECT_EQ(s.beeps_in_run(true), 1) << "a redraw runs the word anyway";
}

TEST(RunWindow, AFiringControlLinePaintsWhatFollowsItNotWhatCameBefore) {
  // Two "B"s: at (102 + 2, 120 + 2) before the control line and 10 pixels further right behind.
  ButtonScript s("Text,B,0,0,4,mssans\r\n\"Controldown 05,Beep\"\r\nText,B,10,0,4,mssans\r\n");
  pc().fillrect(0, 0, 639, 479, kBackground);
  EXPECT_EQ(s.beeps_held(true), 1);
  EXPECT_EQ(pc().screen().pixel(104, 122), kBackground);
  EXPECT_EQ(pc().screen().pixel(114, 122), 4);
  EXPECT_EQ(desk().winredraw[1], 0);
}

TEST(RunWindow, ATitleThatIsACommandWordRunsAsOne) {
  {
    ScriptDesk s("", "Beep");
    EXPECT_EQ(s.beeps_in_run(true), 1);
    EXPECT_EQ(s.beeps_in_run(), 0);
  }
  {
    ScriptDesk s("B,10,5,4,mssans\r\n", "Text");  // the next five items are its arguments
    ScriptDesk::run(true);
    EXPECT_EQ(pc().screen().pixel(114, 127), 4);
  }
}

TEST(RunWindow, ButtonNumbersOutsideTheTableAreOutOfRange) {
  for (const char* line : {"Button,51,B,0,0,9,9", "Button,-1,B,0,0,9,9", "\"Controldown 99,Beep\"",
                           "\"Controlup -1,Beep\"", "\"Controldown 51\""}) {
    ScriptDesk s(std::string(line) + "\r\n");
    EXPECT_EQ(error_of([] { ScriptDesk::run(true); }), err::kSubscriptOutOfRange) << line;
  }
  ScriptDesk s("\"Controldown 50,Beep\"\r\n\"Controlup 00,Beep\"\r\n\"Controldown\"\r\n");
  EXPECT_EQ(error_of([] { ScriptDesk::run(); }), 0) << "0 and 50 are in the table; no number is 0";
}

TEST(RunWindow, BadScriptsRaiseTheirErrorAndLeaveTheFileAsItWas) {
  struct Case {
    const char* script;
    int error;
  };
  const Case cases[] = {
      {"Text,B,1,2\r\n", err::kInputPastEnd},             // ends inside the arguments
      {"Button,1,B,0,0,9", err::kInputPastEnd},
      {"Text,B,99999,0,0,mssans\r\n", err::kOverflow},    // a number that does not fit
      {"Button,1,B,32767,0,9,9\r\n", err::kOverflow},    // fits, but not with the window's x
      {"Text,B,0,0,0,mssans\r\nShowvesk,none.ico,0,0\r\n", err::kFileNotFound},
  };
  for (const Case& c : cases) {
    ScriptDesk s(c.script);
    const std::string before = s.t.read("w1.win");
    EXPECT_EQ(error_of([] { ScriptDesk::run(true); }), c.error) << c.script;
    EXPECT_EQ(s.t.read("w1.win"), before);
    EXPECT_EQ(desk().winopen[1], 1) << "left for the error trap to close";
  }
}

TEST(RunWindow, AMissingWindowFileIsFileNotFound) {
  WindowDesk t;
  EXPECT_EQ(error_of([] { runwindow("gone.win", 1); }), err::kFileNotFound);
  EXPECT_FALSE(t.t.exists("gone.win"));
  EXPECT_EQ(desk().winopen[1], 0);
}

}  // namespace
}  // namespace vesk::test
