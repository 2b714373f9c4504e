// The desktop checker, run as the program it is: the default desktop passes, and each small
// break of it gives exactly one finding, naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// Runs the built checker through a shell on throwaway desktops and compares its exit status,
// standard output and standard error with the texts expected. The tests start either from a copy
// of the default desktop or from the small one that --new writes, spoil it by writing or removing
// a file, and then run the tool on it. Table cases build a fresh folder each, so one break cannot
// leak into the next. The exit statuses kept apart here are 0 for a desktop without errors, 1 for
// errors found or work refused, and 2 for a wrong command line.
const std::string kTool = std::string(VESK_BINARY_DIR) + "/tools/deskcheck/deskcheck";

// A copy of the default desktop to break, its app bar holding only the two actions there are.
void copy_default_desk(const TempDir& dir) {
  // The target folder already exists, so the copy goes into it rather than making it. The tests
  // then write only to the copy and the default desktop stays as it was.
  fs::copy(fs::path(VESK_DESK_DIR), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The count on the first line must match the entries that follow, and the line ends must be CR
  // LF: a bare LF is a finding by itself and would spoil the one-finding cases. Cases that are
  // about ini/appbar.ini write over this file again.
  write_file(dir.path() + "/ini/appbar.ini", "2\r\nicons\\exit.ico,exitgui\r\nicons\\hide.ico,hidepanel\r\n");
}

// What a run with one finding ends with.
std::string summary_of_one(const std::string& finding) {
  // The severity is read from the finding's own text, and whatever lacks ": error: " counts as a
  // warning. The result starts with a colon so that it fits right behind the desktop's path, and
  // it keeps the tool's singular and plural: "1 error, 0 warnings" but "0 errors, 1 warning".
  return finding.find(": error: ") != std::string::npos ? ": 1 error, 0 warnings\n" : ": 0 errors, 1 warning\n";
}

// The default desktop's gallery window with one more line at the end.
std::string gallery_with(const std::string& line) {
  return read_file(std::string(VESK_DESK_DIR) + "/win/gallery.win") + line;
}

TEST(DeskCheck, TheDefaultDesktopPassesClean) {
  const ShellRun run = run_shell(kTool + " " + VESK_DESK_DIR);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // Status 0 would not prove a clean desktop, because warnings alone also exit with 0. Comparing
  // the whole output does: one warning would add a line and change the summary.
  EXPECT_EQ(run.out, std::string(VESK_DESK_DIR) + ": nothing will go wrong\n");
  // The current directory is the default.
  EXPECT_EQ(run_shell("cd " + std::string(VESK_DESK_DIR) + " && " + kTool).status, 0);
}

// Looks for the start or a telling part of each message rather than the whole of it, so the
// wording behind that part may change freely. That the finding is the only one is shown by the
// summary line, which must count exactly one error or one warning.
TEST(DeskCheck, EachBrokenDesktopGivesItsOneFinding) {
  struct Case {
    // Written with forward slashes for the host's file system, while the finding names the same
    // file with backslashes, as the desktop does.
    std::string file;      // the host path below the desktop to write
    // This is the whole new file, not an addition; gallery_with puts the old text in front where a
    // case only adds a line. An empty string with remove unset writes an empty file, which is how
    // "is empty" is told from "is missing" for the boot picture.
    std::string contents;  // or, when remove is set, the file to remove
    bool remove;
    // Numbers in the findings follow from the contents beside them. The palette case gives 3 + 3 +
    // 2 = 8 of the 48 numbers that 16 colours of 3 need, and the 3x2 icon gives 3 + 2 = 5 of 6. In
    // "062 Input, past end" the comma splits the line into two items, so the second one, "past
    // end", has no number in front.
    std::string finding;
  } cases[] = {
      {"defpal.vpl", "", true, "defpal.vpl: error: is missing: error 53 (File not found)"},
      {"ini/system.ini", "", true, "ini\\system.ini: error: is missing"},
      {"ini/autoexec.ini", "", true, "ini\\autoexec.ini: error: is missing"},
      {"ini/appbar.ini", "", true, "ini\\appbar.ini: error: is missing"},
      {"ini/errors.ini", "", true, "ini\\errors.ini: error: is missing"},
      {"gfx/boot.gif", "", true, "gfx\\boot.gif: error: is missing"},
      {"gfx/boot.gif", "", false, "gfx\\boot.gif: error: is empty"},
      {"gfx/boot.gif", "GIF87a\x40\x01\xc8\x00\x00\x00\x00;", false,
       "gfx\\boot.gif: error: the boot screen refuses it with \""},
      {"fonts/mssans.fnt", "", true, "fonts\\mssans.fnt: error: is missing: the desktop's own texts are not drawn"},
      {"fonts/serif.fnt", "\x01\x00 not a font", false,
       "win\\gallery.win:4: error: the font \"serif\" (fonts\\serif.fnt) is no font file"},
      {"ini/autoexec.ini", "2\r\nwin\\welcome.win\r\nwin\\gone.win\r\n", false,
       "ini\\autoexec.ini:3: error: the window file win\\gone.win is missing: error 53"},
      {"ini/appbar.ini", "1\r\nicons\\gone.ico,exitgui\r\n", false,
       "ini\\appbar.ini:2: error: the icon file icons\\gone.ico is missing"},
      {"win/gallery.win", gallery_with("Showvesk,icons\\gone.ico,1,1\r\n"), false,
       "win\\gallery.win:23: error: the icon file icons\\gone.ico is missing"},
      {"win/gallery.win", gallery_with("Text,\"x\",1,1,0,\"gone\"\r\n"), false,
       "win\\gallery.win:23: error: the font \"gone\" (fonts\\gone.fnt) is missing: the text is not drawn"},
      {"ini/system.ini", "bgcolour,2\r\nappcolour,15\npanelcolour,8\r\n", false,
       "ini\\system.ini:2: error: this line ends with a bare LF"},
      {"win/gallery.win", gallery_with("Controlup 03,Beep\r\n"), false,
       "win\\gallery.win:23: warning: the control line \"Controlup 03\" stands alone: a comma cut off its command part"},
      {"win/gallery.win", gallery_with("\"Controldown 2,Beep\"\r\n"), false,
       "win\\gallery.win:23: warning: the control line \"Controldown 2,Beep\" has a one-digit button number before the comma"},
      {"win/gallery.win", gallery_with("\"Controlup 3,Beep\"\r\n"), false,
       "win\\gallery.win:23: warning: the control line \"Controlup 3,Beep\" has a one-digit button number"},
      {"win/gallery.win", gallery_with("Button,4,\"Go\",1,2\r\n"), false,
       "win\\gallery.win:23: error: the file ends before the x2 of \"Button\" (it takes 6 items): error 62"},
      {"win/gallery.win", gallery_with("Text\r\n"), false,
       "win\\gallery.win:23: error: the file ends before the text of \"Text\""},
      {"win/gallery.win", gallery_with("\"Controldown 02,Text\"\r\n\"hi\",1\r\n"), false,
       "win\\gallery.win:24: error: the file ends before the y of \"Text\""},
      {"win/gallery.win", gallery_with("Text,\"Controlup 01,Beep\",1,1,0,\"mssans\"\r\n"), false,
       "win\\gallery.win:23: warning: the text \"Controlup 01,Beep\" of \"Text\" begins with Controlup: on passes that do not draw"},
      {"win/gallery.win", gallery_with("  "), false, "win\\gallery.win:23: error: the file ends before the next item"},
      {"win/welcome.win", "16,24,316,262,Beep\r\nShowvesk,icons\\logo.ico,6,6\r\n", false,
       "win\\welcome.win:1: warning: the title \"Beep\" is a command word"},
      {"win/welcome.win", "16,24,316,262,\"Controlup 01,Beep\"\r\nShowvesk,icons\\logo.ico,6,6\r\n", false,
       "win\\welcome.win:1: warning: the title \"Controlup 01,Beep\" begins with Controlup"},
      {"win/welcome.win", "16,24,316\r\n", false, "win\\welcome.win:1: error: the file ends before the bottom y2"},
      {"ini/autoexec.ini", "3\r\nwin\\welcome.win\r\nwin\\gallery.win\r\n", false,
       "ini\\autoexec.ini:1: error: names 3 windows; the desktop opens 0, 1 or 2"},
      {"ini/autoexec.ini", "-1\r\n", false, "ini\\autoexec.ini:1: error: names -1 windows"},
      {"ini/appbar.ini", "11\r\n" + [] { std::string s; for (int i = 0; i < 11; ++i) s += "icons\\exit.ico,exitgui\r\n"; return s; }(),
       false, "ini\\appbar.ini:1: error: names 11 entries; the app bar holds at most 10"},
      {"ini/appbar.ini", "2\r\nicons\\exit.ico,exitgui\r\nicons\\hide.ico\r\n", false,
       "ini\\appbar.ini:3: error: the file ends before the command of entry 2 of 2"},
      {"win/gallery.win", gallery_with("Button,51,\"Go\",1,2,3,4\r\n"), false,
       "win\\gallery.win:23: error: button number 51 lies outside 0-50"},
      {"win/gallery.win", gallery_with("\"Controldown -1,Beep\"\r\n"), false,
       "win\\gallery.win:23: error: button number -1 lies outside 0-50"},
      {"defpal.vpl", "0,0,0\r\n1,1,1\r\n2,2\r\n", false, "defpal.vpl:3: error: the palette holds 8 of its 48 numbers"},
      {"ini/errors.ini", "005 Illegal function call\r\n006 Overflow\r\n007 Out of memory\r\n009 Subscript out of range\r\n"
                         "013 Type mismatch\r\n014 Out of string space\r\n052 Bad file name or number\r\n053 File not found\r\n"
                         "055 File already open\r\n057 Device I/O error\r\n063 Bad record number\r\n064 Bad file name\r\n"
                         "067 Too many files\r\n068 Device unavailable\r\n070 Permission denied\r\n071 Disk not ready\r\n"
                         "072 Disk-media error\r\n075 Path/File access error\r\n076 Path not found\r\n",
       false, "ini\\errors.ini: warning: has no entry for error 62 (Input past end of file)"},
      {"ini/errors.ini", read_file(std::string(VESK_DESK_DIR) + "/ini/errors.ini") + "062 Input, past end\r\n",
       false, "ini\\errors.ini:21: warning: \"past end\" does not begin with an error number"},
      {"icons/hide.ico", "3,2\r\n0,0,0\r\n0,0\r\n", false,
       "icons\\hide.ico:3: error: holds 5 of the 6 colour numbers that its size asks for"},
      // The start-up stops in this file too, on what its run-together lines make of it: that is
      // the same fault.
      {"ini/autoexec.ini", "2\nwin\\welcome.win\nwin\\gallery.win\n", false,
       "ini\\autoexec.ini:1: error: this line and 2 more end with a bare LF"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    copy_default_desk(dir);
    const std::string path = dir.path() + "/" + c.file;
    if (c.remove) fs::remove(path);
    else write_file(path, c.contents);
    const ShellRun run = run_shell(kTool + " " + dir.path());
    // Only an error makes the run fail; a case expecting a warning must still exit with 0.
    const bool is_error = c.finding.find(": error: ") != std::string::npos;
    EXPECT_EQ(run.status, is_error ? 1 : 0) << c.finding << "\n" << run.out << run.err;
    EXPECT_NE(run.out.find(c.finding), std::string::npos) << c.finding << "\n" << run.out;
    // The colon and space in front of the count keep a larger number that ends in 1 from matching,
    // and the zero for the other severity rules out a stray second finding.
    EXPECT_NE(run.out.find(summary_of_one(c.finding)), std::string::npos) << c.finding << "\n" << run.out;
  }
}

// A new desktop from deskcheck --new, the small base of the cases below. Its window is
// (40, 40)-(360, 240): a client area of x 0 to 316, y 0 to 178; its script ends on line 7.
void new_desk(const TempDir& dir) {
  // The desktop goes into a subfolder, so a test can keep scripts and traces beside it in the same
  // temporary folder without the checker seeing them as part of the desktop.
  const ShellRun run = run_shell(kTool + " --new " + dir.path() + "/desk");
  // ASSERT macros return from the function they stand in, which must therefore return void. A
  // failure ends only this helper: the calling test is marked as failed but carries on.
  ASSERT_EQ(run.status, 0) << run.err;
}

// Here the full report is compared, so each message is pinned to the letter and a second finding
// fails the case. The coordinates can be worked out: a text 83 pixels wide at x 260 ends at 260 +
// 83 - 1 = 342, beyond the client area's last column 316. An icon drawn at 310, 8 covers 311 to
// 326, as its 16 columns begin one pixel further in.
TEST(DeskCheck, NamesEachMistakeTheDesktopWouldDropSilentlyAtItsLine) {
  struct Case {
    std::string file;      // below the desktop
    // The non-ASCII text is split into two literals before its "e", because a hex escape takes in
    // every hex digit that follows and would swallow that letter.
    std::string contents;  // appended to a window file, the whole file otherwise
    std::string finding;   // the whole line printed
  } cases[] = {
      {"win/main.win", "Txt,\"hi\",8,120,0,\"mssans\"\r\n",
       "win\\main.win:8: warning: \"Txt\" is no command word (did you mean \"Text\"? case counts): the desktop skips "
       "it and reads its items as items of their own"},
      {"win/main.win", "text,\"hi\",8,120,0,\"mssans\"\r\n",
       "win\\main.win:8: warning: \"text\" is no command word (did you mean \"Text\"? case counts): the desktop skips "
       "it and reads its items as items of their own"},
      {"win/main.win", "Frobnicate,1\r\n",
       "win\\main.win:8: warning: \"Frobnicate\" is no command word (they are Beep, Text, Showvesk, Button, "
       "Controldown and Controlup): the desktop skips it and the items behind it"},
      {"win/main.win", "\"Controldown 01,Bep\"\r\n",
       "win\\main.win:8: warning: the command part \"Bep\" of the control line is no command word (did you mean "
       "\"Beep\"? case counts)"},
      {"ini/appbar.ini", "2\r\nicons\\exit.ico,exitgui\r\nicons\\hide.ico,hidebar\r\n",
       "ini\\appbar.ini:3: warning: the action \"hidebar\" of entry 2 of 2 is none the app bar knows (\"exitgui\", "
       "\"hidepanel\"): its icon does nothing when clicked"},
      {"ini/system.ini", "bgcolour,99\r\n",
       "ini\\system.ini:1: warning: bgcolour 99 is no desktop colour (0 to 15): the desktop paints it as colour 15"},
      {"ini/system.ini", "BGCOLOUR,3\r\n",
       "ini\\system.ini:1: warning: \"BGCOLOUR\" is no setting (case counts: write \"bgcolour\"): it is read as a key "
       "without a value"},
      // Measured with the font's own advances: "far to the right" is 83 pixels wide in mssans.
      {"win/main.win", "Text,\"far to the right\",260,8,0,\"mssans\"\r\n",
       "win\\main.win:8: warning: the text \"far to the right\" reaches outside its window on the right: it covers x "
       "260 to 342, y 8 to 20 of a client area of x 0 to 316, y 0 to 178; what lies outside is drawn over the frame "
       "or beyond it"},
      {"win/main.win", "Showvesk,icons\\exit.ico,310,8\r\n",
       "win\\main.win:8: warning: the icon icons\\exit.ico reaches outside its window on the right: it covers x 311 "
       "to 326, y 9 to 24 of a client area of x 0 to 316, y 0 to 178; what lies outside is drawn over the frame or "
       "beyond it"},
      {"win/main.win", "Button,2,\"Go\",-2,170,78,190\r\n",
       "win\\main.win:8: warning: the button 2 \"Go\" reaches outside its window on the left, bottom: it covers x -2 "
       "to 78, y 170 to 190 of a client area of x 0 to 316, y 0 to 178; what lies outside is drawn over the frame or "
       "beyond it"},
      {"win/main.win", "Text,\"Gr\xc3\xbc\xc3\x9f" "e\",8,120,0,\"mssans\"\r\n",
       "win\\main.win:8: warning: the text \"Gr\xc3\xbc\xc3\x9f" "e\" holds 4 bytes C3h BCh C3h 9Fh outside the "
       "characters 32 to 126 that fonts have glyphs for: each is drawn as the font's box"},
      {"win/main.win", "", ""},  // stands for the whole window below
      {"ini/errors.ini", "", ""},
  };
  // The window file and error texts of the last two cases replace the skeleton's.
  cases[11] = {"win/main.win=", "600,400,700,470,\"Off\"\r\n",
               "win\\main.win:1: warning: the window (600, 400)-(700, 470) reaches outside the screen (0, 0)-(639, 479)"};
  // The indexes 11 and 12 are the places of the two empty rows that close the table, counted from
  // 0, so a case inserted before them means changing both. This text leaves out 057 and 064 to
  // show that several missing entries share one warning. The window case before it ends at row
  // 470, yet only its reach beyond the screen is expected, not its low bottom row as well.
  cases[12] = {"ini/errors.ini=", "005 Illegal function call\r\n006 Overflow\r\n007 Out of memory\r\n"
               "009 Subscript out of range\r\n013 Type mismatch\r\n014 Out of string space\r\n052 Bad file name or number\r\n"
               "053 File not found\r\n055 File already open\r\n062 Input past end of file\r\n063 Bad record number\r\n"
               "067 Too many files\r\n068 Device unavailable\r\n070 Permission denied\r\n071 Disk not ready\r\n"
               "072 Disk-media error\r\n075 Path/File access error\r\n076 Path not found\r\n",
               "ini\\errors.ini: warning: has no entry for errors 57 (Device I/O error), 64 (Bad file name): when such "
               "an error strikes, the error trap shows \"An unkown error has occurred.\" and its code instead of a "
               "message, waits for a key and starts the desktop again, as for any error"};
  for (const Case& c : cases) {
    TempDir dir;
    new_desk(dir);
    // A trailing "=" asks for a window file to be written whole, and files below ini/ are replaced
    // without it. So "win/main.win" gets its line appended, while "win/main.win=" and
    // "ini/appbar.ini" are overwritten.
    const bool whole = c.file.back() == '=' || c.file.rfind("ini/", 0) == 0;
    // The mark is cut off before the path is used: "win/main.win=" has 13 characters, and the
    // first 12 are the file's name.
    const std::string path = dir.path() + "/desk/" + (c.file.back() == '=' ? c.file.substr(0, c.file.size() - 1) : c.file);
    // The old text is read while the argument is being built, before write_file is entered, so
    // reading and writing the same path in one statement loses nothing.
    write_file(path, whole ? c.contents : read_file(path) + c.contents);
    const ShellRun run = run_shell(kTool + " " + dir.path() + "/desk");
    // The summary is fixed at one warning, so a case that expects an error does not fit this
    // table; the next table takes both kinds.
    EXPECT_EQ(run.out, c.finding + "\n" + dir.path() + "/desk: 0 errors, 1 warning\n") << c.finding;
    EXPECT_EQ(run.status, 0) << c.finding;  // warnings alone are no failure
  }
}

// An icon bitmap of W x H pixels, all of colour 1.
std::string icon_of(int w, int h) {
  // The first line gives width and height, and exactly w times h numbers must follow, or the
  // checker reports the bitmap as short. icon_of(2, 1) gives "2,1" and then "1,1", each ended by
  // CR LF.
  std::string icon = std::to_string(w) + "," + std::to_string(h) + "\r\n";
  for (int y = 0; y < h; ++y) {
    // The comma goes in front of each number but the first, so no row ends in a comma that would
    // start another item.
    for (int x = 0; x < w; ++x) icon += x ? ",1" : "1";
    icon += "\r\n";
  }
  return icon;
}

// What the desktop draws otherwise than meant, traps on or loses: each on a new desktop, the
// whole report. A file named "=..." is written whole, any other window file gets the line
// appended (line 8).
TEST(DeskCheck, NamesColoursCutTextsLowWindowsMisplacedCommasUnreadFilesAndCutsLongInputs) {
  struct Case {
    // The mark stands in front here, not behind as in the table above, and there is no special
    // rule for ini/: any file to be replaced, the palette and icons included, needs it.
    std::string file;
    std::string contents;
    // The app bar numbers follow from cells 18 pixels apart. A 19x23 icon in entry 1 covers x 163
    // to 163 + 19 - 1 = 181, where entry 2 begins, and y 458 to 480, one row below the screen's
    // last row 479. In entry 2 a 20 pixel wide icon reaches 181 + 20 - 1 = 200. The low window
    // ends at row 470, and 470 - 452 gives the 18 rows it is moved. The key of 1048576 letters
    // shows that a message quotes only the first 40 characters.
    std::string finding;
  } cases[] = {
      {"win/main.win", "Text,\"a\",8,120,16,\"mssans\"\r\n",
       "win\\main.win:8: warning: the colour 16 of \"Text\" is no desktop colour (0 to 15): the desktop paints it as "
       "colour 15"},
      {"win/main.win", "Text,\"a\",8,120,-3,\"mssans\"\r\n",
       "win\\main.win:8: warning: the colour -3 of \"Text\" is no desktop colour (0 to 15): the desktop paints it as "
       "colour 15"},
      {"win/main.win", "Text,\"$c20a\",8,120,0,\"mssans\"\r\n",
       "win\\main.win:8: warning: the escape \"$c20\" in the text \"$c20a\" is no desktop colour (0 to 15): the "
       "desktop paints it as colour 15"},
      {"win/main.win", "Text,\"$c99999a\",8,120,0,\"mssans\"\r\n",
       "win\\main.win:8: error: the escape \"$c99999\" in the text \"$c99999a\" is a colour beyond 32767: drawtext "
       "stops on it with error 6 (Overflow)"},
      {"win/main.win", "Text,Night Notes, the second,8,120,0,\"mssans\"\r\n",
       "win\\main.win:8: error: the text \"Night Notes\" of \"Text\" holds a comma and stands without double quotes: "
       "the desktop ends it at the comma and reads \"the second\" as the next item, a number; write it between "
       "double quotes"},
      {"=win/main.win", "40,40,360,240,Night Notes, the second\r\n",
       "win\\main.win:1: error: the title \"Night Notes\" holds a comma and stands without double quotes: the desktop "
       "ends it at the comma and reads \"the second\" as an item of its own; write it between double quotes"},
      {"=win/main.win", "40,300,360,470,\"Low\"\r\n",
       "win\\main.win:1: warning: the window's bottom row 470 lies below row 452, the lowest the desktop gives "
       "windows: its frame is drawn over the app bar, and the first grab of its title bar, or the app bar coming "
       "back, moves it up by 18 rows"},
      {"win/main.win", "\"Controlup 10 ,Beep\"\r\n",
       "win\\main.win:8: warning: the control line \"Controlup 10 ,Beep\" has a space before its comma: the command "
       "part is counted from the comma's place, so it reads \",Bee\"; write the comma right behind the button number"},
      {"=win/unused.win", "1,1,100,100,\"Spare\"\nBeep\n",
       "win\\unused.win: warning: not read by the desktop: no list, window file or script names it"},
      // App bar icons stand 18 pixels apart from x 163, in cells of 16x16 from row 458.
      {"=icons/exit.ico", icon_of(19, 23),
       "ini\\appbar.ini:2: warning: the icon icons\\exit.ico of entry 1 of 2 is 19x23, larger than the app bar's "
       "cells of 16x16: it covers x 163 to 181, y 458 to 480, into the place of entry 2, below the screen's last "
       "row; a click answers only on x 163 to 177, y 458 to 472"},
      {"=icons/hide.ico", icon_of(20, 17),
       "ini\\appbar.ini:3: warning: the icon icons\\hide.ico of entry 2 of 2 is 20x17, larger than the app bar's "
       "cells of 16x16: it covers x 181 to 200, y 458 to 474; a click answers only on x 181 to 195, y 458 to 472"},
      // The VGA keeps six bits of each intensity: 64 shows as 0, 99 as 35 and -1 as 63.
      {"=defpal.vpl", std::string("-1,0,0\r\n") + [] {
         std::string rest;
         // Fifteen valid lines follow the broken first one, making the full 16 colours, so that
         // the palette is not reported as too short too.
         for (int colour = 1; colour < 16; ++colour) rest += "21,21,21\r\n";
         return rest;
       }(),
       "defpal.vpl:1: warning: colour 0 is -1,0,0: -1 lies outside the intensities 0 to 63, and the VGA keeps only "
       "the lowest six bits: the screen shows 63,0,0"},
      {"=defpal.vpl", [] {
         std::string most;
         for (int colour = 0; colour < 15; ++colour) most += "21,21,21\r\n";
         return most;
       }() + "64,63,99\r\n",
       "defpal.vpl:16: warning: colour 15 is 64,63,99: 64 and 99 lie outside the intensities 0 to 63, and the VGA "
       "keeps only the lowest six bits: the screen shows 0,63,35"},
      {"=ini/system.ini", std::string(1 << 20, 'k') + ",3\r\nbgcolour,3\r\n",
       "ini\\system.ini:1: warning: \"" + std::string(40, 'k') + "...\" (1048576 characters) is no setting: it is "
       "read as a key without a value"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    new_desk(dir);
    const bool whole = c.file[0] == '=';
    // substr(1) drops the mark, and substr(0) leaves an unmarked name as it is.
    const std::string path = dir.path() + "/desk/" + c.file.substr(whole ? 1 : 0);
    write_file(path, whole ? c.contents : read_file(path) + c.contents);
    const ShellRun run = run_shell(kTool + " " + dir.path() + "/desk");
    // Errors and warnings are mixed in this table, so the expected summary is derived from each
    // finding. The exit status is not compared here.
    EXPECT_EQ(run.out, c.finding + "\n" + dir.path() + "/desk" + summary_of_one(c.finding)) << c.finding;
  }
}

TEST(DeskCheck, OneMistakeOnManyLinesIsOneLineNamingTheOthers) {
  TempDir dir;
  new_desk(dir);
  const std::string window = dir.path() + "/desk/win/main.win";
  std::string lines;
  for (int i = 0; i < 8; ++i) lines += "Txt,\"hi\",8,120,0,\"mssans\"\r\n";
  write_file(window, read_file(window) + lines);
  const ShellRun run = run_shell(kTool + " " + dir.path() + "/desk");
  EXPECT_EQ(run.out,
            "win\\main.win:8: warning: \"Txt\" is no command word (did you mean \"Text\"? case counts): the desktop "
            "skips it and reads its items as items of their own (also on lines 9, 10, 11, 12, 13 and 2 more)\n" +
                dir.path() + "/desk: 0 errors, 1 warning\n");
}

TEST(DeskCheck, ANewDesktopPassesCleanAndRunsAndNothingIsWrittenOverAnother) {
  TempDir dir;
  // Calls the tool directly instead of through new_desk, because the message it prints is checked
  // as well.
  const ShellRun made = run_shell(kTool + " --new " + dir.path() + "/desk");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "deskcheck: wrote a new desktop of 10 files into " + dir.path() + "/desk; run it with vesk -C " +
                          dir.path() + "/desk\n");
  const ShellRun check = run_shell(kTool + " " + dir.path() + "/desk");
  EXPECT_EQ(check.out, dir.path() + "/desk: nothing will go wrong\n");
  // It boots into the desktop mode and shows its window.
  write_file(dir.path() + "/s.txt", "wait 300\nquit\n");
  const ShellRun ran = run_shell(vesk_program() + " -C " + dir.path() + "/desk --headless --script " + dir.path() +
                                     "/s.txt --trace " + dir.path() + "/trace.txt");
  EXPECT_EQ(ran.status, 0) << ran.err;
  // The space in front and the line end behind make the match a whole number at the end of a trace
  // line, so that a mode such as 120 would not pass for 12.
  EXPECT_NE(read_file(dir.path() + "/trace.txt").find(" mode 12\n"), std::string::npos);
  // A folder that holds anything is left alone.
  write_file(dir.path() + "/desk/ini/system.ini", "bgcolour,1\r\n");
  const ShellRun again = run_shell(kTool + " --new " + dir.path() + "/desk");
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("is not empty"), std::string::npos) << again.err;
  // Exit status 1 alone would not show that the refusal came before any writing, so the file is
  // read back.
  EXPECT_EQ(read_file(dir.path() + "/desk/ini/system.ini"), "bgcolour,1\r\n");
}

TEST(DeskCheck, FixGivesCrLfLineEndsKeepingABackupAndTheDesktopReadsTheFilesAsMeant) {
  TempDir dir;
  new_desk(dir);
  const std::string desk = dir.path() + "/desk";
  // The untouched text is kept as the yardstick: taking out each CR and running --fix must give
  // back exactly these bytes.
  const std::string window = read_file(desk + "/win/main.win");
  std::string lf_window;
  for (char c : window)
    if (c != '\r') lf_window += c;
  write_file(desk + "/win/main.win", lf_window);
  // One file with bare LFs is one finding, not one for each item its run-together lines spoil.
  const ShellRun before = run_shell(kTool + " " + desk);
  EXPECT_EQ(before.status, 1);
  // The window file has 7 lines, hence "this line and 6 more". The exact comparison also shows
  // that checking of the file stops there, with no further findings from the merged lines.
  EXPECT_EQ(before.out,
            "win\\main.win:1: error: this line and 6 more end with a bare LF: the desktop ends lines only at CR LF, so "
            "it runs each such line into the next and the file's items are not what they seem; nothing more of the "
            "file is checked until its line ends are CR LF (deskcheck --fix writes them)\n" +
                desk + ": 1 error, 0 warnings\n");
  // Everything below depends on the files this run writes, so a failure ends the test here.
  const ShellRun fix = run_shell(kTool + " --fix " + desk);
  ASSERT_EQ(fix.status, 0) << fix.err;
  EXPECT_EQ(fix.out, "deskcheck: wrote CR LF line ends into 1 file of " + desk +
                         " (win/main.win), each old one kept beside it as .bak\n");
  EXPECT_EQ(read_file(desk + "/win/main.win"), window);
  EXPECT_EQ(read_file(desk + "/win/main.win.bak"), lf_window);
  // The backup now lies in the desktop's folder, and the clean report shows that a .bak file is
  // not named as one the desktop does not read.
  EXPECT_EQ(run_shell(kTool + " " + desk).out, desk + ": nothing will go wrong\n");
  // A second fix finds nothing to do, although the backup beside the window file still has bare
  // LFs: backups are not counted among the lines to mend.
  EXPECT_EQ(run_shell(kTool + " --fix " + desk).out,
            "deskcheck: " + desk + ": every line already ends with CR LF; nothing written\n");
}

TEST(DeskCheck, FilesTheDesktopReadsFineAreFineAndAFifoFontIsNamedWithoutWaiting) {
  TempDir dir;
  new_desk(dir);
  const std::string desk = dir.path() + "/desk";
  // 00h bytes are skipped by the desktop's reader: a file with one behind every byte (as a
  // UTF-16 editor writes) is read as the same settings, CR 00h LF 00h a whole line end.
  std::string padded;
  // The braces matter: they build a string of two characters, c and a zero byte. With parentheses
  // the same arguments would mean a count and a fill character, giving as many zero bytes as the
  // value of c.
  for (char c : read_file(desk + "/ini/system.ini")) padded += std::string{c, '\0'};
  write_file(desk + "/ini/system.ini", padded);
  EXPECT_EQ(run_shell(kTool + " " + desk).out, desk + ": nothing will go wrong\n");

  // The font must go first, since mkfifo fails on a name that is taken.
  fs::remove(desk + "/fonts/mssans.fnt");
  ASSERT_EQ(mkfifo((desk + "/fonts/mssans.fnt").c_str(), 0600), 0);
  // Opening a FIFO for reading waits until somebody writes to it, and nobody does here. Should the
  // checker open it that way, timeout ends it after 60 seconds with a status other than 1, so the
  // test fails instead of hanging.
  const ShellRun run = run_shell("timeout 60 " + kTool + " " + desk);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "fonts\\mssans.fnt: error: is no plain file: the desktop stops on it with error 75 "
                     "(Path/File access error)\n" + desk + ": 1 error, 0 warnings\n");
}

TEST(DeskCheck, APictureOrFontNotYetConvertedNamesTheToolThatConvertsIt) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  const struct {
    std::string file, contents, finding;
  } cases[] = {
      {"icons/exit.ico", png,
       "icons\\exit.ico:2: error: the file ends before the width and height: error 62 (Input past end of file); the "
       "file is a PNG picture: icontool from-png turns it into an icon bitmap\n"},
      {"gfx/boot.gif", png,
       "gfx\\boot.gif: error: the boot screen refuses it with \"Bad screen descriptor.\" and the desktop ends; the "
       "file is a PNG picture: picturetool make turns it into a boot picture\n"},
      {"fonts/mssans.fnt", "STARTFONT 2.1\nFONT -x-\n",
       "fonts\\mssans.fnt: error: is no font file (it does not begin with 00h 01h; the file is a BDF font: fonttool "
       "import-bdf, then fonttool compile, turn it into a font file): the desktop's own texts are not drawn\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    new_desk(dir);
    write_file(dir.path() + "/desk/" + c.file, c.contents);
    const ShellRun run = run_shell(kTool + " " + dir.path() + "/desk");
    EXPECT_EQ(run.status, 1) << c.file;
    // Each finding ends with its line end, so the advice on the converting tool must close the
    // message. Further findings are not ruled out by this test.
    EXPECT_NE(run.out.find(c.finding), std::string::npos) << run.out;
  }
}

TEST(DeskCheck, ACopyThatTheDiskRefusesIsNamedAsSuchNotAsFaultsOfTheDesktop) {
  TempDir dir;
  new_desk(dir);
  const std::string desk = dir.path() + "/desk";
  // Files of more than 2 KiB cannot be written: the copy for the start-up run stops at the
  // boot picture, which must not then read as one the boot screen refuses.
  for (const std::string& args : {desk, "--fix " + desk}) {
    // A write past the limit raises SIGXFSZ, which ends a program by default. The empty trap makes
    // the shell ignore it, and programs it starts inherit that, so the write fails with "File too
    // large" and the tool can report it.
    const ShellRun run = run_shell("trap '' XFSZ && ulimit -f 2 && " + kTool + " " + args);
    EXPECT_EQ(run.status, 1) << args;
    // Findings go to standard output, so it has to stay empty: a copy that failed says nothing
    // about the desktop.
    EXPECT_EQ(run.out, "") << args;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the text. The name of the file is left open, and the next check covers
    // the reason behind it.
    EXPECT_EQ(run.err.rfind("deskcheck: cannot copy " + desk + "/", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(" for the desktop's start-up run (File too large)\n"), std::string::npos) << run.err;
  }
}

TEST(DeskCheck, WrongCommandLinesExitWithStatus2) {
  TempDir dir;
  write_file(dir.path() + "/file", "x");
  // The four wrong uses are a folder that does not exist, a plain file in place of a folder, an
  // unknown option and two folders at once. The option is wrapped in std::string because all
  // elements of such a list must have the same type.
  for (const std::string& args : {dir.path() + "/gone", dir.path() + "/file", std::string("--fast"),
                                  dir.path() + " " + dir.path()}) {
    const ShellRun run = run_shell(kTool + " " + args);
    // Status 2 lets a calling script tell a mistyped command from a desktop with errors, which
    // gives 1.
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("usage: deskcheck"), std::string::npos) << args << "\n" << run.err;
  }
}

}  // namespace
}  // namespace vesk::test
