// Recording a session as an input script and replaying it headless: the replay gives the same
// trace, picture and sound as the run that was recorded, whether the script ran on the headless
// host or in the window.
#include "host/session_recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/input_script.h"
#include "host/png_file.h"
#include "support/program_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {

const std::string kRun = vesk_program() + " -C " + std::string(VESK_DESK_DIR) + " --date 03-07-2000";

// Sessions that put events where the headless clock counts differently: a key that ends the
// boot pause, keys and a move while the boot reads its settings (a tick loop), a button held
// while the tones it starts wait for one another, a drag, keys on the desktop, the exit icon
// pressed and the shutdown's pause ended by a key; and a run that the host ends with quit.
struct Session {
  const char* name;
  const char* script;
};
const Session kSessions[] = {
    {"ended by the program",
     "wait 0.7\nkey Space\nwait 0.2\npress Shift\nmove 100 100\nwait 0.3\nrelease Shift\ntype ab\nwait 3\n"
     "move 60 182\ndown\nwait 0.6\nup\npasses 3\nmove 200 60\ndown\npasses 1\nmove 260 90\nwait 0.05\nmove 300 120\n"
     "passes 7\nup\nkey F1\nwait 0.2\nmove 170 466\ndown\nwait 0.25\nkey Enter\nup\nwait 2\n"},
    {"ended by the host", "wait 2.5\nmove 320 300\nwait 3\nclick 60 182\nkey Esc\npasses 5\nquit\n"},
};

TEST(SessionRecord, AHeadlessSessionReplaysToTheSameTracePictureAndSound) {
  for (const Session& session : kSessions) {
    SCOPED_TRACE(session.name);
    TempDir out;
    const std::string in_dir = "cd " + out.path() + " && ";
    write_file(out.path() + "/s.txt", session.script);
    const ProgramRun first = run_program(in_dir + kRun + " --headless --script s.txt --record r.txt --trace t1.txt --shot p1.png --wav w1.wav");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string recording = read_file(out.path() + "/r.txt");
    EXPECT_NO_THROW(parse_script(recording)) << recording;
    const ProgramRun replay = run_program(in_dir + kRun + " --headless --script r.txt --trace t2.txt --shot p2.png --wav w2.wav");
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(read_file(out.path() + "/t2.txt"), read_file(out.path() + "/t1.txt")) << recording;
    EXPECT_TRUE(read_file(out.path() + "/w2.wav") == read_file(out.path() + "/w1.wav"));
    const IndexedImage p1 = read_png(out.path() + "/p1.png"), p2 = read_png(out.path() + "/p2.png");
    EXPECT_EQ(p2.palette, p1.palette);
    EXPECT_TRUE(p2.indices == p1.indices);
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
  const ProgramRun window = run_program(in_dir + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 120 " +
                                        kRun + " --skip-waits --script s.txt --record r.txt --trace t1.txt --shot p1.png --movie m.gif");
  ASSERT_EQ(window.status, 0) << window.err;
  const std::string recording = read_file(out.path() + "/r.txt");
  const ProgramRun replay = run_program(in_dir + kRun + " --headless --script r.txt --trace t2.txt --shot p2.png");
  ASSERT_EQ(replay.status, 0) << replay.err;
  const auto events = trace_events(read_file(out.path() + "/t1.txt"));
  EXPECT_EQ(trace_events(read_file(out.path() + "/t2.txt")), events) << recording;
  EXPECT_GE(std::count(events.begin(), events.end(), "tone 1000 3"), 2) << read_file(out.path() + "/t1.txt");
  EXPECT_EQ(events.back(), "end program 0");
  const IndexedImage p1 = read_png(out.path() + "/p1.png"), p2 = read_png(out.path() + "/p2.png");
  EXPECT_TRUE(p2.indices == p1.indices);
  EXPECT_EQ(read_file(out.path() + "/m.gif").substr(0, 6), "GIF89a");  // the window films too
}

// The recorder counts as the headless host does: a millisecond at each status query and tick
// read, passes at each status query, a wait as long as it was meant to be (a real clock's
// overshoot is not counted); moves between two passes leave only the last.
TEST(SessionRecord, CountsPassesAndTheMachineClock) {
  SessionRecorder r;
  const auto pass = [&] {
    r.consult_begins(Consult::kMouseStatus);
    r.consult_ends(Consult::kMouseStatus);
    r.consult_begins(Consult::kKeyPoll);
    r.consult_ends(Consult::kKeyPoll);
  };
  r.wait_begins(0, 2000000);
  r.key_down(0x39, false, 700000);   // 0.7 s into the boot pause
  r.wait_ends(700400, true);
  r.consult_begins(Consult::kTickRead);
  r.consult_ends(Consult::kTickRead);
  pass();
  pass();
  r.mouse_move(10, 10, 0);
  r.mouse_move(20, 30, 0);           // the same moment: replaces the move before
  pass();
  r.consult_begins(Consult::kMouseStatus);
  r.mouse_button(MouseButton::kLeft, true, 0);  // before the third pass's status is answered
  r.consult_ends(Consult::kMouseStatus);
  r.wait_begins(5000000, 5500000);
  r.wait_ends(5512345, false);       // a real clock woke late
  pass();
  r.key_up(0x39, 0);
  const std::string script = r.finish(SessionEnd::kByHost, 0);
  EXPECT_EQ(script.substr(script.find("wait 0.7")),
            "wait 0.7\npress Space\npasses 2\nmove 20 30\npasses 1\nwait 0.001\ndown left\n"
            "passes 2\nrelease Space\nquit\n");
}

// Every key the script can name is recorded under a name that reads back as that key; keys it
// cannot name are left as a comment in the recording.
TEST(SessionRecord, KeyNamesReadBackAsTheirKeys) {
  for (const std::string name : {"a", "A", "#", "~", "1", "!", "Enter", "Esc", "Space", "F1", "F10", "F12", "Shift",
                                 "Ctrl", "Alt", "Del", "PgDn"}) {
    uint8_t scan = 0;
    bool shift = false;
    ASSERT_TRUE(key_by_name(name, scan, shift)) << name;
    const std::string recorded = SessionRecorder::key_name(scan, shift);
    uint8_t scan_back = 0;
    bool shift_back = false;
    ASSERT_TRUE(key_by_name(recorded, scan_back, shift_back)) << name << " -> " << recorded;
    EXPECT_EQ(scan_back, scan) << name;
    EXPECT_EQ(shift_back, shift) << name;
  }
  EXPECT_EQ(SessionRecorder::key_name(0x3A, false), "");  // Caps Lock
  SessionRecorder recorder;
  recorder.key_down(0x3A, false, 0);
  const std::string script = recorder.finish(SessionEnd::kByHost, 0);
  EXPECT_NE(script.find("# a key the script cannot name went down here (scan code 58)"), std::string::npos) << script;
  EXPECT_NO_THROW(parse_script(script));
}

}  // namespace
}  // namespace vesk::test
