// The mouse driver's status service reports every change of the buttons that the host
// delivered, in order, even when the hand undid it before the next status; a reset forgets the
// changes not yet reported and keeps held buttons held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/mouse_driver.h"

namespace vesk::test {
namespace {

int status_buttons(MouseDriver& m) {
  int16_t ax = 3, bx = 0, cx = 0, dx = 0;
  m.interrupt(ax, bx, cx, dx);
  return bx;
}

void reset(MouseDriver& m) {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
  m.interrupt(ax, bx, cx, dx);
}

// Hand events: 'L'/'l' left down/up, 'R'/'r' right down/up, '?' a status (its report is
// compared), '0' a reset.
struct Case {
  const char* what;
  const char* events;
  std::vector<int> reports;
};

TEST(MouseDriver, StatusReportsEachButtonChangeInOrder) {
  const Case cases[] = {
      {"nothing happens", "??", {0, 0}},
      {"a held button", "L???", {1, 1, 1}},
      {"press and release together: down, then up", "Ll???", {1, 0, 0}},
      {"two clicks together", "LlLl?????", {1, 0, 1, 0, 0}},
      {"a held button let go and pressed again", "L?lL???", {1, 0, 1, 1}},
      {"both buttons in turn", "LRlr?????", {1, 3, 2, 0, 0}},
      {"a repeated press is no change", "LL??l??", {1, 1, 0, 0}},
      {"a reset forgets a click not yet reported", "Ll0??", {0, 0}},
      {"a reset keeps a held button held", "L0??", {1, 1}},
      {"a reset keeps the hand's state after changes", "LlL0??", {1, 1}},
  };
  for (const Case& c : cases) {
    MouseDriver m(true);
    std::vector<int> reports;
    for (const char* e = c.events; *e; ++e) {
      switch (*e) {
        case 'L': m.set_button(0, true); break;
        case 'l': m.set_button(0, false); break;
        case 'R': m.set_button(1, true); break;
        case 'r': m.set_button(1, false); break;
        case '0': reset(m); break;
        case '?': reports.push_back(status_buttons(m)); break;
      }
    }
    EXPECT_EQ(reports, c.reports) << c.what;
  }
}

// Far more changes than the driver keeps between two polls: the oldest are reported, and the
// last report is the hand as it is.
TEST(MouseDriver, ManyChangesBetweenTwoPollsEndWithTheHandAsItIs) {
  MouseDriver m(true);
  for (int i = 0; i < 1000; ++i) m.set_button(0, i % 2 == 0);  // ends released
  m.set_button(1, true);                                         // and the right one held
  std::vector<int> reports;
  for (int i = 0; i < 40; ++i) reports.push_back(status_buttons(m));
  EXPECT_EQ(reports[0], 1);
  EXPECT_EQ(reports[1], 0);
  EXPECT_EQ(reports.back(), 2);
  for (size_t i = 1; i < reports.size(); ++i) {
    if (reports[i - 1] == 2) {
      EXPECT_EQ(reports[i], 2) << "once caught up, it stays with the hand";
    }
  }
  EXPECT_EQ(m.buttons(), 2);
}

}  // namespace
}  // namespace vesk::test
