// The vesk program run the way a user or a script runs it: options, exit statuses, outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/png_file.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// vesk with the arguments; both output streams in out, as a terminal shows them.
ShellRun run_vesk(const std::string& args) { return run_shell(vesk_program() + " " + args + " 2>&1"); }

// Runs the program once per case and looks for status 2 and for a message that names the culprit;
// run_vesk folds standard error into r.out, so the message is found there.
TEST(CommandLine, UnusableOptionsExitWithStatusTwo) {
  TempDir dir;
  const std::string script = dir.path() + "/bad.txt";
  std::ofstream(script) << "wait 1\nfly 3\n";
  // Each pair holds the arguments and a piece of text the message must contain. The -C case also
  // asks for a trace in a folder that does exist, so that the check after the loop can tell a
  // refusal before the run from one after the trace was opened.
  const std::pair<std::string, std::string> cases[] = {
      {"--frobnicate", "--frobnicate"},
      {"--speed fast", "--speed"},
      {"--date 13-01-2000", "--date"},
      {"--scale", "--scale"},
      {"extra", "extra"},
      {"--headless --script " + script, "line 2"},
      {"--headless --script " + dir.path() + "/missing.txt", "missing.txt"},
      {"--headless --script " + dir.path(), "--script"},
      {"-C " + dir.path() + "/nowhere --headless --trace " + dir.path() + "/t.txt", "-C"},
      {"--headless --shot " + dir.path() + "/nowhere/s.png", "--shot"},
      {"--headless --wav " + dir.path() + "/nowhere/s.wav", "--wav"},
      {"--headless --trace " + dir.path() + "/nowhere/t.txt", "--trace"},
  };
  for (const auto& [args, named] : cases) {
    const ShellRun r = run_vesk(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    EXPECT_NE(r.out.find(named), std::string::npos) << args << "\n" << r.out;
  }
  // Refused before the run: no output file is begun.
  EXPECT_FALSE(fs::exists(dir.path() + "/t.txt"));
}

TEST(CommandLine, HelpAndVersion) {
  const ShellRun help = run_vesk("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  EXPECT_NE(help.out.find("Alt+Enter"), std::string::npos);
  EXPECT_EQ(run_vesk("--version").status, 0);
}

// The help's short list of script commands names every command of the guide's table, so that a
// command added to the reader and the guide is not missing from --help and the manual page.
TEST(CommandLine, TheHelpNamesEveryScriptCommandOfTheGuide) {
  const std::string help = run_vesk("--help").out;
  // Must be found before the text is cut: substr would throw if given npos as its start.
  const size_t from = help.find("The input script has one command a line:");
  ASSERT_NE(from, std::string::npos) << help;
  // If the closing phrase is missing, the count becomes huge and substr simply takes the rest of
  // the help.
  std::string list = help.substr(from, help.find("# starts a comment", from) - from);
  // The help wraps its list over several lines; with newlines turned into spaces, a command at the
  // start or end of a line still has a separator on both sides for the search below.
  std::replace(list.begin(), list.end(), '\n', ' ');
  std::ifstream guide(std::string(VESK_SOURCE_DIR) + "/docs/guide.md");
  std::string line;
  bool in_table = false;
  int commands = 0;
  while (std::getline(guide, line)) {
    // The header row switches reading on, the dashed row under it is passed over, and the first
    // later line that does not open with a backquoted command ends the table.
    if (line == "| Command | Effect |") in_table = true;
    else if (in_table && line.rfind("| `", 0) != 0 && line != "|---|---|") break;
    else if (in_table && line.rfind("| `", 0) == 0) {
      // The name starts at position 3, behind the bar, the space and the backquote, and ends at
      // the next space or backquote: for a row opening with "| `wait 5`" that is position 7, so 4
      // characters, "wait".
      const std::string command = line.substr(3, line.find_first_of(" `", 3) - 3);
      ++commands;
      // The separators on both sides keep a command from being matched inside a longer word.
      EXPECT_TRUE(list.find(" " + command + " ") != std::string::npos ||
                  list.find(" " + command + ",") != std::string::npos ||
                  list.find(" " + command + ";") != std::string::npos)
          << "--help does not name the script command " << command << ":\n" << list;
    }
  }
  // Without this the test would pass with nothing compared if the guide could not be opened or its
  // table header were reworded.
  EXPECT_GT(commands, 0) << "no table of script commands in docs/guide.md";
}

TEST(CommandLine, HeadlessRunWritesPictureAndTrace) {
  TempDir out;
  const std::string desk = VESK_DESK_DIR;
  std::ofstream(out.path() + "/s.txt") << "passes 3\n";
  const ShellRun r = run_vesk("-C " + desk + " --headless --date 03-07-2000 --script " + out.path() + "/s.txt --shot " +
                         out.path() + "/out.png --trace " + out.path() + "/t.txt");
  // Asserted rather than expected, since a failed run may leave no picture for read_png to read.
  ASSERT_EQ(r.status, 0) << r.out;
  const IndexedImage img = read_png(out.path() + "/out.png");
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 480);
  EXPECT_EQ(img.palette.size(), 16u);
  const std::string trace = read_file(out.path() + "/t.txt");
  // The space before and the newline behind pin down the whole entry, so that a mode such as 120
  // would not match.
  EXPECT_NE(trace.find(" mode 12\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" end host\n"), std::string::npos) << trace;
}

TEST(CommandLine, AScriptFromStandardInputRunsUntilQuit) {
  TempDir out;
  const std::string desk = VESK_DESK_DIR;
  // The doubled backslashes leave \n for the shell's printf to expand. Standard error is not
  // merged here, so the message of the bad script below can be looked for in err alone.
  const ShellRun r = run_shell("printf 'wait 1.25\\nquit\\nwait 5\\n' | " + vesk_program() + " -C " + desk +
                                   " --headless --script - --trace " + out.path() + "/t.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole trace is compared: wait 1.25 puts the end at 1250 milliseconds, and had the line
  // behind quit still run, the end would come 5000 later.
  EXPECT_EQ(read_file(out.path() + "/t.txt"), "0 mode 13\n1250 end host\n");
  // The second wait lacks its number, so a script from standard input must be refused with its
  // line number just as one from a file is.
  const ShellRun bad = run_shell("printf 'wait 1\\nwait\\n' | " + vesk_program() + " -C " + desk +
                                     " --headless --script -");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
}

TEST(CommandLine, TheTraceIsOnDiskAsTheRunGoes) {
  TempDir out;
  const std::string desk = VESK_DESK_DIR;
  // A wait far longer than the time limit below, so that the kill ends the run and not the end of
  // the script.
  std::ofstream(out.path() + "/s.txt") << "wait 80000\n";
  // The run is stopped from outside long after the desktop is up (about a second of virtual
  // time takes well under a tenth of that).
  run_shell("timeout -s KILL 3 " + vesk_program() + " -C " + desk + " --headless --script " + out.path() +
              "/s.txt --trace " + out.path() + "/t.txt");
  // KILL gives the program no chance to flush or close anything, so whatever is read here was
  // handed to the system while the run was still going.
  const std::string trace = read_file(out.path() + "/t.txt");
  EXPECT_NE(trace.find(" mode 12\n"), std::string::npos) << trace;
}

// Found when the script is read, not hours into the run with a trace cut short: nothing is begun.
TEST(CommandLine, AShotIntoAMissingFolderIsRefusedBeforeTheRun) {
  TempDir out;
  const std::string desk = VESK_DESK_DIR;
  std::ofstream(out.path() + "/s.txt") << "wait 1\nshot " << out.path() << "/nowhere/a.png\nwait 1\n";
  const ShellRun r = run_vesk("-C " + desk + " --headless --script " + out.path() + "/s.txt --trace " + out.path() +
                                "/t.txt --wav " + out.path() + "/w.wav --shot " + out.path() + "/end.png");
  EXPECT_EQ(r.status, 2) << r.out;
  // Compared in full, so a second message or any output of a started run would fail the test too.
  EXPECT_EQ(r.out, "vesk: script line 2: " + out.path() + "/nowhere/a.png: cannot be written (its folder " + out.path() +
                       "/nowhere does not exist)\n");
  // These three lie in a folder that exists and could have been created; their absence shows that
  // the script is checked before any output is opened.
  for (const char* name : {"t.txt", "w.wav", "end.png"}) EXPECT_FALSE(fs::exists(out.path() + "/" + name)) << name;
}

TEST(CommandLine, NoMouseEndsWithStatusOneInTextMode) {
  const std::string desk = VESK_DESK_DIR;
  TempDir out;
  std::ofstream(out.path() + "/s.txt") << "wait 10\n";  // past the boot screen's pause and progress lines
  const ShellRun r = run_vesk("-C " + desk + " --headless --no-mouse --script " + out.path() + "/s.txt --trace " +
                             out.path() + "/t.txt");
  // Status 1, not 2: the options were accepted and the machine started, then the desktop ended by
  // itself. The trace therefore exists and closes with "end program 1" instead of the "end host"
  // of a run that its script ends.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Error in init2: Mouse not found"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("vesk: the desktop ended: the machine has no mouse driver (this run was started with --no-mouse)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(read_file(out.path() + "/t.txt").find("end program 1"), std::string::npos);
}

TEST(CommandLine, ADirectoryWithoutIniIsRefusedBeforeTheRun) {
  TempDir empty;
  const ShellRun r = run_vesk("-C " + empty.path() + " --headless --trace " + empty.path() + "/t.txt");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("-C " + empty.path() + ": not a desktop directory: it has no ini folder"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("deskcheck " + empty.path()), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(empty.path() + "/t.txt")) << "the machine never started";
}

TEST(CommandLine, ARunWithoutErrorTextsEndsFatallyNamingBothFiles) {
  TempDir dir;
  // An ini folder is enough to get past the check for a desktop directory. With no gfx folder the
  // boot picture then gives error 76, and the trap, finding the ini folder but no errors.ini in
  // it, gives error 53: hence two errors in one message.
  fs::create_directory(dir.path() + "/INI");  // matched without regard to case, as the desktop does
  const ShellRun r = run_vesk("-C " + dir.path() + " --headless");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("vesk: run-time error 53 (File not found) at ini\\errors.ini in the error trap, while it was "
                       "to show run-time error 76 (Path not found) at gfx\\boot.gif"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("vesk: deskcheck " + dir.path() + " lists"), std::string::npos) << r.out;
}

// A run that ends in a refusal, or while the error trap's message is on the screen, says on
// standard error which file it was, beside what the screen shows.
TEST(CommandLine, AFailedRunNamesItsFileOnStandardError) {
  // One file taken out of a complete desktop, and what the run must then answer on each stream.
  struct Case {
    const char* remove;
    const char* script;
    // 1 when the desktop itself gives up, 0 when the script runs out while the error message is
    // still waiting for a key.
    int status;
    const char* screen;  // the desktop's own words, unchanged
    const char* report;
  };
  const Case cases[] = {
      {"gfx/boot.gif", "wait 1\n", 1, "Unknown extension type.",
       "vesk: the desktop ended: the boot picture gfx\\boot.gif cannot be shown (Unknown extension type.): the file is "
       "empty, or was missing and is now left behind empty"},
      {"win/gallery.win", "wait 8\n", 0, "",
       "vesk: the run ended while the desktop showed run-time error 53 (File not found) at win\\gallery.win and waited "
       "for a key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    TempDir dir;
    // Each case works on a fresh copy, so the shared desktop stays whole and the file removed for
    // one case is back for the next.
    fs::copy(VESK_DESK_DIR, dir.path(), fs::copy_options::recursive);
    fs::remove(dir.path() + "/" + c.remove);
    std::ofstream(dir.path() + "/s.txt") << c.script;
    // Called without run_vesk, which would merge the streams: the screen's words and the report
    // are checked apart.
    const ShellRun r = run_shell(vesk_program() + " -C " + dir.path() + " --headless --script " + dir.path() + "/s.txt");
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out.find(c.screen), 0u) << r.out;
    // Equality, not a search: standard error holds the report, the pointer to deskcheck and
    // nothing else.
    EXPECT_EQ(r.err, std::string(c.report) + "\nvesk: deskcheck " + dir.path() +
                         " lists what the desktop directory lacks and what else will go wrong\n");
  }
}

}  // namespace
}  // namespace vesk::test
