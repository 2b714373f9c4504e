// deskcheck and the desktop agree: for every word of the desktop's own tables (command words,
// control words, settings keys, app bar actions) a default desktop that uses it wrongly is
// reported by deskcheck at the file and line of the mistake, and what deskcheck says it does
// is what a run of the desktop on the same files really shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "appbar/appbar_actions.h"
#include "core/program_run.h"
#include "deskcheck/desk_checker.h"
#include "deskcheck/desk_files.h"
#include "deskcheck/startup_run.h"
#include "pictures/settings_keys.h"
#include "support/shell_run.h"
#include "support/test_desk.h"
#include "windows/script_words.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// What the desktop shows with the wrong files, taken from its own run.
enum class Shows {
  kTrap,       // the error trap, with the error number
  kNoTone,     // the command never sounds (it does with the right files)
  kNoEnd,      // a click on the icon does not end the desktop (it does with the right files)
  kBarStays,   // a click on the icon leaves the app bar shown (it collapses with the right files)
};

struct Mistake {
  std::string file;    // DOS name, below the default desktop
  std::string wrong;   // appended to the file (a whole new file when replace is set)
  std::string right;   // the same use written right, for the cases where nothing happens
  bool replace = false;
  int line = 0;        // where deskcheck must name it
  Shows shows = Shows::kTrap;
  int error = 0;       // for kTrap
  std::string says;    // what deskcheck's message says of the effect
};

const std::string kGallery = "win\\gallery.win";  // the window with the focus; its file has 22 lines
const std::string kAppBarStart = "2\r\n";

std::map<std::string, Mistake> command_mistakes() {
  return {
      {"Beep", {kGallery, "beep\r\n", "Beep\r\n", false, 23, Shows::kNoTone, 0, "the desktop skips it"}},
      {"Text", {kGallery, "Text,\"a\",8,40\r\n", "", false, 23, Shows::kTrap, 62, "the file ends before the colour"}},
      {"Showvesk", {kGallery, "Showvesk,icons\\gone.ico,1,1\r\n", "", false, 23, Shows::kTrap, 53, "is missing"}},
      {"Button", {kGallery, "Button,51,\"Go\",1,2,3,4\r\n", "", false, 23, Shows::kTrap, 9, "lies outside 0-50"}},
      {"Controldown", {kGallery, "\"Controldown -1,Beep\"\r\n", "", false, 23, Shows::kTrap, 9, "lies outside 0-50"}},
      {"Controlup", {kGallery, "\"Controlup 10 ,Beep\"\r\n", "\"Controlup 10,Beep\"\r\n", false, 23, Shows::kNoTone, 0,
                     "has a space before its comma"}},
  };
}

std::map<std::string, Mistake> action_mistakes() {
  const std::string exit = "icons\\exit.ico,", hide = "icons\\hide.ico,";
  return {
      {"exitgui", {"ini\\appbar.ini", kAppBarStart + exit + "Exitgui\r\n" + hide + "hidepanel\r\n",
                   kAppBarStart + exit + "exitgui\r\n" + hide + "hidepanel\r\n", true, 2, Shows::kNoEnd, 0,
                   "its icon does nothing when clicked"}},
      {"hidepanel", {"ini\\appbar.ini", kAppBarStart + exit + "exitgui\r\n" + hide + "HidePanel\r\n",
                     kAppBarStart + exit + "exitgui\r\n" + hide + "hidepanel\r\n", true, 3, Shows::kBarStays, 0,
                     "its icon does nothing when clicked"}},
  };
}

// A settings key as the file's last item: its value is missing.
Mistake settings_mistake(const std::string& key) {
  const std::string settings = read_file(std::string(VESK_DESK_DIR) + "/ini/system.ini");
  const int lines = int(std::count(settings.begin(), settings.end(), '\n'));
  return {"ini\\system.ini", key + "\r\n", "", false, lines + 1, Shows::kTrap, 62, "the file ends before the value of " + key};
}

struct DesktopRun {
  ProgramOutcome outcome;
  std::vector<std::string> trace;
  int16_t panelshown = 0;
};

// The desktop on the files, headless: after its boot, a click on the app bar's first or
// second icon when the mistake is there.
DesktopRun run_desktop_on(const std::string& dir, const Mistake& m) {
  TestDesk t;
  fs::copy(dir, t.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string script = "wait 6\n";
  if (m.shows == Shows::kNoEnd) script += "click 170 465\n";
  if (m.shows == Shows::kBarStays) script += "click 188 465\n";
  t.script(script + "wait 1\n");
  t.host().end_run_when_script_ends();
  DesktopRun r;
  r.outcome = run_program(BootScreen::kShow);
  r.trace = t.host().trace_lines();
  r.panelshown = t.state().panelshown;
  return r;
}

bool traces(const DesktopRun& r, const std::string& event) {
  for (const std::string& line : r.trace)
    if (line.find(" " + event) != std::string::npos) return true;
  return false;
}

// A copy of the default desktop with the file written; its directory.
void write_desk(const TempDir& dir, const Mistake& m, const std::string& text) {
  fs::copy(fs::path(VESK_DESK_DIR), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string path = dir.path() + "/" + m.file;
  std::replace(path.begin(), path.end(), '\\', '/');
  write_file(path, m.replace ? text : read_file(path) + text);
}

void check_agreement(const std::string& word, const Mistake& m) {
  SCOPED_TRACE(word + " in " + m.file);
  TempDir wrong;
  write_desk(wrong, m, m.wrong);
  std::vector<deskcheck::Finding> findings;
  {
    deskcheck::DeskChecker checker(wrong.path());
    findings = checker.run();
  }
  const deskcheck::Finding* at = nullptr;
  for (const deskcheck::Finding& f : findings)
    if (f.file == m.file && f.line == m.line && f.message.find(m.says) != std::string::npos) at = &f;
  std::string all;
  for (const deskcheck::Finding& f : findings) all += deskcheck::to_text(f) + "\n";
  ASSERT_NE(at, nullptr) << all;

  const DesktopRun run = run_desktop_on(wrong.path(), m);
  if (m.shows == Shows::kTrap) {
    EXPECT_EQ(at->severity, deskcheck::Severity::kError);
    EXPECT_NE(at->message.find("error " + std::to_string(m.error) + " ("), std::string::npos) << at->message;
    EXPECT_TRUE(traces(run, "trap " + std::to_string(m.error))) << all;
    return;
  }
  // Nothing stops the desktop: a warning, and the right files do what the wrong ones do not.
  EXPECT_EQ(at->severity, deskcheck::Severity::kWarning);
  TempDir right;
  write_desk(right, m, m.right);
  const DesktopRun good = run_desktop_on(right.path(), m);
  switch (m.shows) {
    case Shows::kNoTone:
      EXPECT_FALSE(traces(run, "tone"));
      EXPECT_TRUE(traces(good, "tone"));
      break;
    case Shows::kNoEnd:
      EXPECT_EQ(run.outcome.end, RunEnd::kHost);
      EXPECT_EQ(good.outcome.end, RunEnd::kProgram);
      break;
    case Shows::kBarStays:
      EXPECT_EQ(run.panelshown, 1);
      EXPECT_EQ(good.panelshown, 0);
      break;
    case Shows::kTrap: break;
  }
}

TEST(DeskCheckAgrees, EveryScriptWordUsedWronglyIsNamedAtItsLineWithWhatTheDesktopDoes) {
  const std::map<std::string, Mistake> mistakes = command_mistakes();
  std::vector<std::string> words;
  for (const CommandWord& c : kCommandWords) words.emplace_back(c.word);
  for (const ControlWord& c : kControlWords) words.emplace_back(c.word);
  for (const std::string& word : words) {
    const auto m = mistakes.find(word);
    ASSERT_NE(m, mistakes.end()) << "no wrong use of " << word;
    check_agreement(word, m->second);
  }
}

TEST(DeskCheckAgrees, EverySettingsKeyWithoutItsValueIsNamedAtItsLineAsTheTrapShowsIt) {
  for (const SettingKey& s : kSettingKeys) check_agreement(s.key, settings_mistake(s.key));
}

TEST(DeskCheckAgrees, EveryAppBarActionMisspeltIsNamedAtItsLineAndItsIconDoesNothing) {
  const std::map<std::string, Mistake> mistakes = action_mistakes();
  for (const AppBarActionWord& a : kAppBarActions) {
    const auto m = mistakes.find(a.word);
    ASSERT_NE(m, mistakes.end()) << "no wrong use of " << a.word;
    check_agreement(a.word, m->second);
  }
}

TEST(DeskCheckAgrees, AMissingFontsFolderIsError76AsTheDesktopTrapsWithIt) {
  TempDir dir;
  fs::copy(fs::path(VESK_DESK_DIR), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(dir.path() + "/fonts");
  std::vector<deskcheck::Finding> findings;
  {
    deskcheck::DeskChecker checker(dir.path());
    findings = checker.run();
  }
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(deskcheck::to_text(findings[0]),
            "fonts\\mssans.fnt: error: lies in a folder that is missing: the desktop stops on it with error 76 (Path "
            "not found)");
  const DesktopRun run = run_desktop_on(dir.path(), Mistake{});
  EXPECT_TRUE(traces(run, "trap 76"));
  EXPECT_EQ(run.outcome.shown.number, 76);
  EXPECT_EQ(run.outcome.shown.file, "fonts\\mssans.fnt");
}

// A boot picture that cannot even be opened is no refusal that ends the program: the trap
// shows the error, and after a key the desktop starts past the boot screen, its settings unread.
TEST(DeskCheckAgrees, ABootPictureThatCannotBeOpenedIsTrappedAndTheDesktopStartsWithoutItsSettings) {
  const struct {
    std::function<void(const std::string&)> spoil;
    int error;
    std::string cause;
  } cases[] = {
      {[](const std::string& d) { fs::remove_all(d + "/gfx"); }, 76, "lies in a folder that is missing"},
      {[](const std::string& d) {
         fs::remove(d + "/gfx/boot.gif");
         fs::create_directory(d + "/gfx/boot.gif");
       },
       75, "is no plain file"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::copy(fs::path(VESK_DESK_DIR), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.spoil(dir.path());
    std::vector<deskcheck::Finding> findings;
    {
      deskcheck::DeskChecker checker(dir.path());
      findings = checker.run();
    }
    ASSERT_EQ(findings.size(), 1u) << c.cause;
    const std::string number = std::to_string(c.error);
    EXPECT_EQ(deskcheck::to_text(findings[0]),
              "gfx\\boot.gif: error: " + c.cause + ": the boot screen stops on it with error " + number + " (" +
                  standard_error_text(c.error) + "); the error trap shows \"An error has occured. / 0" + number + " " +
                  standard_error_text(c.error) + "\", and after a key the desktop starts past the boot screen: the "
                  "settings of ini\\system.ini that it had not read by then stay 0");
    TestDesk t;
    fs::copy(dir.path(), t.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    t.script("wait 1\nkey Enter\nwait 6\n");
    t.host().end_run_when_script_ends();
    run_program(BootScreen::kShow);
    const std::vector<std::string> trace = t.host().trace_lines();
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "0 trap " + number);
    EXPECT_NE(trace[1].find(" mode 12"), std::string::npos) << trace[1];
    EXPECT_EQ(t.state().bgcolour, 0);
    EXPECT_EQ(t.state().appcolour, 0);
  }
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// The start-up run itself: where the desktop stops, at which line, and what its trap shows.
TEST(DeskCheckStartupRun, StopsWhereTheDesktopStopsWithTheLineAndTheTrapsMessage) {
  struct Case {
    std::string file, appended;  // host path below the default desktop; "" appended removes it
    deskcheck::StartupStop stop;
  } cases[] = {
      {"win/gallery.win", "Text,\"a\",8,40\r\n",
       {true, 62, "win\\gallery.win", 23, "An error has occured. / 062 Input past end of file", false, 0}},
      // Drawing from a font, the place is the script's line that gave the text.
      {"win/gallery.win", "Text,\"$c99999a\",8,40,0,\"mssans\"\r\n",
       {true, 6, "win\\gallery.win", 23, "An error has occured. / 006 Overflow", false, 0}},
      {"fonts", "", {true, 76, "fonts\\mssans.fnt", 0, "An error has occured. / 076 Path not found", false, 0}},
      {"ini/errors.ini", "", {}},
      {"gfx/boot.gif", "", {true, 0, "gfx\\boot.gif", 0, "", false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.appended);
    TempDir dir;
    fs::copy(fs::path(VESK_DESK_DIR), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string path = dir.path() + "/" + c.file;
    if (c.appended.empty()) fs::remove_all(path);
    else write_file(path, read_file(path) + c.appended);
    const deskcheck::StartupStop stop = deskcheck::run_startup(dir.path());
    EXPECT_EQ(stop.stopped, c.stop.stopped);
    EXPECT_EQ(stop.error, c.stop.error);
    EXPECT_EQ(stop.file, c.stop.file);
    EXPECT_EQ(stop.line, c.stop.line);
    if (c.stop.error) {
      EXPECT_EQ(stop.shown, c.stop.shown);
    }
    EXPECT_EQ(stop.trap_fails, false);
  }
  // With the error texts gone as well, the trap itself fails on the next fault.
  TempDir dir;
  fs::copy(fs::path(VESK_DESK_DIR), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove(dir.path() + "/ini/errors.ini");
  fs::remove(dir.path() + "/icons/logo.ico");
  const deskcheck::StartupStop stop = deskcheck::run_startup(dir.path());
  EXPECT_EQ(stop.error, 53);
  EXPECT_EQ(stop.file, "icons\\logo.ico");
  EXPECT_TRUE(stop.trap_fails);
  EXPECT_EQ(stop.trap_error, 53);
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// The checker on files held in memory, as the studio in the page calls it: the same findings
// as on a directory.
TEST(DeskCheckInMemory, FilesInMemoryAreCheckedAsTheDirectoryWouldBe) {
  deskcheck::DeskFiles files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(VESK_DESK_DIR))
    if (e.is_regular_file()) files[fs::relative(e.path(), VESK_DESK_DIR).string()] = read_file(e.path().string());
  EXPECT_TRUE(deskcheck::check_desk_files(files).empty());
  files["win/gallery.win"] += "Button,51,\"Go\",1,2,3,4\r\n";
  const std::vector<deskcheck::Finding> findings = deskcheck::check_desk_files(files);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(deskcheck::to_text(findings[0]),
            "win\\gallery.win:23: error: button number 51 lies outside 0-50: error 9 (Subscript out of range)");
}

}  // namespace
}  // namespace vesk::test
