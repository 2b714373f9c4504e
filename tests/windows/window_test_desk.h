#pragma once
// A test desktop for the window routines: the desktop mode filled with a background colour,
// distinct colours for the frame parts, and an "mssans" whose "B" is one pixel two rows down
// and two columns right of the text's corner, so a caption shows where it stands.
#include <functional>
#include <string>

#include "state/desktop_state.h"
#include "draw/font_fixture.h"
#include "support/test_desk.h"

namespace vesk::test {

constexpr int kBackground = 5, kActiveTitle = 1, kInactiveTitle = 8, kApp = 14;

struct WindowDesk {
  TestDesk t;
  explicit WindowDesk(TestDeskOptions options = {}) : t(options) {
    t.write("fonts\\mssans.fnt", FontBytes().glyph('B' - 32, 4, {0, 0, 0x2000}).bytes());
    DesktopState& d = desk();
    d.bgcolour = kBackground;
    d.activetitlecolour = kActiveTitle;
    d.inactivetitlecolour = kInactiveTitle;
    d.appcolour = kApp;
    d.panelshown = 1;
    pc().setscreen(12);
    pc().fillrect(0, 0, 639, 479, kBackground);
    pc().mouseshow();  // the driver starts with the pointer hidden
  }

  // A window slot as loadwindow leaves it, with a window file of the header and the script.
  void window(int16_t w, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& script = "") {
    DesktopState& d = desk();
    const std::string name = "w" + std::to_string(w) + ".win";
    t.write(name, std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                      std::to_string(y2) + ",\"Title\"\r\n" + script);
    d.winfile[size_t(w)] = name;
    d.winx1[size_t(w)] = x1;
    d.winy1[size_t(w)] = y1;
    d.winx2[size_t(w)] = x2;
    d.winy2[size_t(w)] = y2;
    d.wintitle[size_t(w)] = "Title";
  }

  // The mouse state as the main loop's status query leaves it.
  static void mouse(int16_t left, int16_t x, int16_t y) {
    desk().mouseleft = left;
    desk().mousex = x;
    desk().mousey = y;
  }

  // The tone events of the trace so far, without their times.
  int tones() {
    int n = 0;
    for (const auto& line : t.host().trace_lines())
      if (line.find(" tone 1000 3") != std::string::npos) ++n;
    return n;
  }
};

}  // namespace vesk::test
