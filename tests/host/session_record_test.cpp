// Recording a session as an input script and replaying it headless: the replay gives the same
// trace, picture and sound as the run that was recorded, whether the script ran on the headless
// host or in the window.
#include "host/session_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/input_script.h"
#include "host/png_file.h"
#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

const std::string kRun = vesk_program() + " -C " + std::string(VESK_DESK_DIR) + " --date 03-07-2000";

// Sessions that put events where the headless clock counts differently: a key that ends the
// boot pause, keys and a move while the boot reads its settings (a tick loop), a button held
// while the tones it starts wait for one another, a drag, keys on the desktop, the exit icon
// pressed and the shutdown's pause ended by a key; runs that the host ends with quit; and runs
// that end in the error trap's wait for a key, on a desktop that lacks a window file.
struct Session {
  const char* name;
  const char* script;
  bool trapping = false;  // on the default desktop without win\gallery.win: error 53 at the start
  bool wav = true;        // the WAV of days of waiting is gigabytes, so those runs go without
};
const Session kSessions[] = {
    {"ended by the program",
     "wait 0.7\nkey Space\nwait 0.2\npress Shift\nmove 100 100\nwait 0.3\nrelease Shift\ntype ab\nwait 3\n"
     "move 60 182\ndown\nwait 0.6\nup\npasses 3\nmove 200 60\ndown\npasses 1\nmove 260 90\nwait 0.05\nmove 300 120\n"
     "passes 7\nup\nkey F1\nwait 0.2\nmove 170 466\ndown\nwait 0.25\nkey Enter\nup\nwait 2\n"},
    {"ended by the host", "wait 2.5\nmove 320 300\nwait 3\nclick 60 182\nkey Esc\npasses 5\nquit\n"},
    {"ended by the exit icon, the shutdown's pause run out", "wait 6\nclick 170 466\nwait 10\n"},
    {"quit in the shutdown's pause", "wait 6\nclick 170 466\nwait 1.5\nquit\n"},
    {"ended as the error trap begins to wait", "passes 1\n", true},
    {"ended in the error trap's wait", "wait 9\nmove 10 10\nwait 2\nquit\n", true},
    {"two days in the error trap's wait", "wait 86400\nwait 86400\n", true, false},
};

// A copy of the default desktop without the gallery's window file.
std::string trapping_desk(const TempDir& dir) {
  const std::string desk = dir.path() + "/trapping";
  const ShellRun copy = run_shell("cp -r " + std::string(VESK_DESK_DIR) + " " + desk + " && rm " + desk + "/win/gallery.win");
  EXPECT_EQ(copy.status, 0) << copy.err;
  return desk;
}

// Runs the recording r.txt in out and expects what the run that made it wrote (t1.txt,
// p1.png, w1.wav when there is one).
void expect_replay_of(const TempDir& out, const std::string& run) {
  const bool wav = std::ifstream(out.path() + "/w1.wav").good();
  const std::string recording = read_file(out.path() + "/r.txt");
  EXPECT_NO_THROW(parse_script(recording)) << recording;
  const ShellRun replay = run_shell("cd " + out.path() + " && " + run + " --headless --script r.txt --trace t2.txt --shot p2.png" +
                                        (wav ? " --wav w2.wav" : ""));
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(read_file(out.path() + "/t2.txt"), read_file(out.path() + "/t1.txt")) << recording;
  if (wav) {
    EXPECT_TRUE(read_file(out.path() + "/w2.wav") == read_file(out.path() + "/w1.wav"));
  }
  EXPECT_TRUE(read_file(out.path() + "/p2.png") == read_file(out.path() + "/p1.png"));
}

TEST(SessionRecord, AHeadlessSessionReplaysToTheSameTracePictureAndSound) {
  for (const Session& session : kSessions) {
    SCOPED_TRACE(session.name);
    TempDir out;
    const std::string run = session.trapping ? vesk_program() + " -C " + trapping_desk(out) + " --date 03-07-2000" : kRun;
    write_file(out.path() + "/s.txt", session.script);
    const ShellRun first = run_shell("cd " + out.path() + " && " + run + " --headless --script s.txt --record r.txt --trace t1.txt --shot p1.png" +
                                         (session.wav ? " --wav w1.wav" : ""));
    ASSERT_EQ(first.status, 0) << first.err;
    expect_replay_of(out, run);
  }
}

// Typing is recorded a key at a time, some fifteen times the script's size: a recording of
// more than the 4 MiB that once was a script's limit reads and replays.
TEST(SessionRecord, ALongTypedSessionReplays) {
  TempDir out;
  std::string script = "wait 6\n";
  while (script.size() < 300000) script += "type the quick brown fox jumps over the lazy dog, then rests\npasses 3\n";
  write_file(out.path() + "/s.txt", script);
  const ShellRun first = run_shell("cd " + out.path() + " && " + kRun + " --headless --script s.txt --record r.txt --trace t1.txt --shot p1.png --wav w1.wav");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_GT(read_file(out.path() + "/r.txt").size(), size_t(4) << 20);
  expect_replay_of(out, kRun);
}

// A signal ends the run where the replay's "quit" can end it too: at the same pass and clock.
TEST(SessionRecord, ARunThatASignalEndedReplaysToTheSameMoment) {
  for (const char* delay : {"0", "0.2"}) {
    SCOPED_TRACE(delay);
    TempDir out;
    write_file(out.path() + "/s.txt", "wait 6\nmove 300 200\npasses 100000000\n");
    // The signal comes once the desktop runs its main loop, a while after it began.
    const ShellRun first = run_shell(
        "cd " + out.path() + " && { " + kRun + " --headless --script s.txt --record r.txt --trace t1.txt --shot p1.png --wav w1.wav & " +
        "pid=$!; for i in $(seq 600); do grep -qs 'mode 12' t1.txt && break; sleep 0.05; done; sleep " + delay +
        "; kill -TERM $pid; wait $pid; }");
    ASSERT_EQ(first.status, 128 + 15) << first.err;
    expect_replay_of(out, kRun);
  }
}

std::vector<std::string> trace_events(const std::string& trace) {
  std::vector<std::string> events;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) events.push_back(line.substr(line.find(' ') + 1));
  return events;
}

// In the window the clock is real, so the times in the trace differ; the events, their order,
// the tones a held button gave and the picture are the same.
TEST(SessionRecord, AWindowSessionReplaysHeadlessWithTheSameEventsAndPicture) {
  TempDir out;
  const std::string in_dir = "cd " + out.path() + " && ";
  write_file(out.path() + "/s.txt",
             "wait 5.5\nmove 60 182\ndown\nwait 0.5\nup\nwait 0.2\nmove 200 60\ndown\nwait 0.1\nmove 300 100\n"
             "wait 0.1\nup\nwait 0.1\nmove 170 466\ndown\nwait 0.3\nup\nwait 2\n");
  const ShellRun window = run_shell(in_dir + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 120 " +
                                        kRun + " --skip-waits --script s.txt --record r.txt --trace t1.txt --shot p1.png --movie m.gif");
  ASSERT_EQ(window.status, 0) << window.err;
  const std::string recording = read_file(out.path() + "/r.txt");
  const ShellRun replay = run_shell(in_dir + kRun + " --headless --script r.txt --trace t2.txt --shot p2.png");
  ASSERT_EQ(replay.status, 0) << replay.err;
  const auto events = trace_events(read_file(out.path() + "/t1.txt"));
  EXPECT_EQ(trace_events(read_file(out.path() + "/t2.txt")), events) << recording;
  EXPECT_GE(std::count(events.begin(), events.end(), "tone 1000 3"), 2) << read_file(out.path() + "/t1.txt");
  EXPECT_EQ(events.back(), "end program 0");
  const IndexedImage p1 = read_png(out.path() + "/p1.png"), p2 = read_png(out.path() + "/p2.png");
  EXPECT_TRUE(p2.indices == p1.indices);
  EXPECT_EQ(read_file(out.path() + "/m.gif").substr(0, 6), "GIF89a");  // the window films too
}

// A window's trace times are real ones; the recording's "clock" lines keep its replay's clock
// with them, a line at a time, while the events stay on their passes.
TEST(SessionRecord, AWindowRecordingReplaysWithTheWindowsTimesUnderXvfb) {
  if (!on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir out;
  // A button held while it beeps, a drag, a click on the button, and the exit icon.
  write_file(out.path() + "/s.txt",
             "wait 5.5\nmove 60 182\ndown\nwait 0.5\nup\nwait 1.5\nmove 200 60\ndown\nwait 0.1\nmove 300 100\nwait 0.1\n"
             "up\nwait 1\nclick 60 182\nwait 1\nmove 170 466\ndown\nwait 0.3\nup\nwait 2\n");
  const ShellRun window = run_shell("cd " + out.path() + " && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' " +
                                        kRun + " --script s.txt --record r.txt --trace t1.txt --shot p1.png");
  ASSERT_EQ(window.status, 0) << window.err;
  const ShellRun replay = run_shell("cd " + out.path() + " && " + kRun + " --headless --script r.txt --trace t2.txt --shot p2.png");
  ASSERT_EQ(replay.status, 0) << replay.err;
  const std::string t1 = read_file(out.path() + "/t1.txt"), t2 = read_file(out.path() + "/t2.txt");
  EXPECT_EQ(trace_events(t2), trace_events(t1)) << t1 << "\n" << t2;
  std::istringstream in1(t1), in2(t2);
  int lines = 0;
  for (std::string a, b; std::getline(in1, a) && std::getline(in2, b); ++lines)
    EXPECT_LE(std::abs(std::stol(a) - std::stol(b)), 5) << a << " in the window, " << b << " in the replay";
  EXPECT_GE(lines, 8) << t1;  // the modes, the tones, the end
  EXPECT_TRUE(read_file(out.path() + "/p2.png") == read_file(out.path() + "/p1.png"));
}

// The recorder counts as the headless host does: a millisecond at each status query and tick
// read, passes at each status query, a wait as long as it was meant to be (a real clock's
// overshoot is not counted); moves between two passes leave only the last. The host's clock
// here is the headless one, so no "clock" follows it.
TEST(SessionRecord, CountsPassesAndTheMachineClock) {
  TestDesk t;
  SessionRecorder r(t.machine());
  uint64_t now = 0;
  const auto consult = [&](Consult what) {
    r.consult_begins(what);
    if (what != Consult::kKeyPoll) now += 1000;
    r.consult_ends(what, now);
  };
  const auto pass = [&] {
    consult(Consult::kMouseStatus);
    consult(Consult::kKeyPoll);
  };
  r.wait_begins(0, 2000000);
  r.key_down(0x39, false, 700000);   // 0.7 s into the boot pause
  r.wait_ends(700400, true);
  now = 700000;
  consult(Consult::kTickRead);
  pass();
  pass();
  r.mouse_move(10, 10, now);
  r.mouse_move(20, 30, now);         // the same moment: replaces the move before
  pass();
  r.consult_begins(Consult::kMouseStatus);
  now += 1000;
  r.mouse_button(MouseButton::kLeft, true, now);  // before the third pass's status is answered
  r.consult_ends(Consult::kMouseStatus, now);
  r.wait_begins(now, now + 500000);
  r.wait_ends(now + 512345, false);  // a real clock woke late
  now += 500000;
  pass();
  r.key_up(0x39, now);
  const std::string script = r.finish(SessionEnd::kByHost, now);
  EXPECT_EQ(script.substr(script.find("wait 0.7")),
            "wait 0.7\npress Space\npasses 2\nmove 20 30\npasses 1\nwait 0.001\ndown left\n"
            "passes 2\nrelease Space\nquit\n");
}

// A window's clock runs on while the replay counts passes: where it stands more than a moment
// ahead of the count, or behind it, a "clock" line says so before the next event.
TEST(SessionRecord, FollowsAWindowsClockWithClockLines) {
  TestDesk t;
  SessionRecorder r(t.machine());
  const auto pass = [&](uint64_t now) {
    r.consult_begins(Consult::kMouseStatus);
    r.consult_ends(Consult::kMouseStatus, now);
    r.consult_begins(Consult::kKeyPoll);
    r.consult_ends(Consult::kKeyPoll, now);
  };
  pass(1000);
  pass(2500);     // within a moment of the count (2 ms): nothing
  pass(103000);   // an idle pass a tenth of a second on: the replay's clock moves on
  r.key_down(0x39, false, 103000);
  pass(103010);   // a burst of passes at once: the count runs ahead, the replay's clock holds
  pass(103020);
  pass(103030);
  pass(103040);
  r.key_up(0x39, 103040);
  const std::string script = r.finish(SessionEnd::kByHost, 103040);
  EXPECT_EQ(script.substr(script.find("passes 2")),
            "passes 2\nwait 0.001\nclock 0.103\npasses 1\npress Space\npasses 2\nwait 0.001\nclock 0.10303\n"
            "passes 2\nrelease Space\nquit\n");
  EXPECT_NO_THROW(parse_script(script));
}

// Stretches longer than one command may hold become several, each one the script reads.
TEST(SessionRecord, SplitsPassesAndWaitsAtTheScriptsLimits) {
  TestDesk t;
  SessionRecorder r(t.machine());
  uint64_t now = 0;
  for (uint64_t i = 0; i < kMostScriptPasses + 1946; ++i) {
    r.consult_begins(Consult::kMouseStatus);
    now += 1000;
    r.consult_ends(Consult::kMouseStatus, now);
  }
  r.mouse_move(1, 2, now);
  // The error trap waits for a key: two days and a little, the little first.
  r.wait_begins(now, Host::kForever);
  const uint64_t two_days_on = now + 2 * kMostScriptWaitUs + 8000000;
  r.key_down(0x1C, false, two_days_on);
  const std::string script = r.finish(SessionEnd::kByHost, two_days_on);
  EXPECT_EQ(script.substr(script.find("passes 1")),
            "passes 100000000\npasses 1946\nmove 1 2\nwait 8\nwait 86400\nwait 86400\npress Enter\nquit\n");
  EXPECT_NO_THROW(parse_script(script));
}

// Every key the script can name is recorded under a name that reads back as that key; keys it
// cannot name, and the middle button, are left as comments in the recording.
TEST(SessionRecord, KeyNamesReadBackAsTheirKeys) {
  TestDesk t;
  const Machine& m = t.machine();
  for (const std::string name : {"a", "A", "#", "~", "1", "!", "Enter", "Esc", "Space", "F1", "F10", "F12", "Shift",
                                 "Ctrl", "Alt", "Del", "PgDn"}) {
    ScriptKey key;
    ASSERT_TRUE(key_by_name(name, key)) << name;
    const PcKey pc = pc_key_of(key, m);
    const std::string recorded = script_key_name(pc.scan, pc.with_shift, m);
    ScriptKey back;
    ASSERT_TRUE(key_by_name(recorded, back)) << name << " -> " << recorded;
    EXPECT_EQ(pc_key_of(back, m), pc) << name;
  }
  EXPECT_EQ(script_key_name(0x3A, false, m), "");  // Caps Lock
  SessionRecorder recorder(m);
  recorder.key_down(0x3A, false, 0);
  recorder.mouse_button(MouseButton::kMiddle, true, 0);  // the window's; the desktop reads none
  const std::string script = recorder.finish(SessionEnd::kByHost, 0);
  EXPECT_NE(script.find("# a key the script cannot name went down here (scan code 58)"), std::string::npos) << script;
  EXPECT_NE(script.find("# the middle button went down here"), std::string::npos) << script;
  EXPECT_NO_THROW(parse_script(script));
}

}  // namespace
}  // namespace vesk::test
