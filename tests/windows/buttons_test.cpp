// Push buttons: the raised and pressed looks, which slots draw, and when buttonhit answers 1
// and repaints.
#include <gtest/gtest.h>

#include <vector>

#include "windows/window_test_desk.h"
#include "windows/windows.h"

namespace vesk::test {
namespace {

constexpr int16_t kButton = 3;

// Button 3 of window 1 at (10, 10)-(20, 17), caption "B" (one pixel at (13, 13)).
struct ButtonDesk : WindowDesk {
  ButtonDesk() {
    DesktopState& d = desk();
    d.activewin = 1;
    d.btnx1[kButton] = 10;
    d.btny1[kButton] = 10;
    d.btnx2[kButton] = 20;
    d.btny2[kButton] = 17;
    d.btnused[kButton] = 1;
    d.btnowner[kButton] = 1;
    d.btncaption[kButton] = "B";
  }
};

const std::vector<std::string> kRaised = {
    "...........",
    ".777777773.",
    ".755555553.",
    ".75.555553.",
    ".755555553.",
    ".755555553.",
    ".333333333.",
    "...........",
};
const std::vector<std::string> kPressed = {
    "...........",
    ".333333337.",
    ".355555557.",
    ".35.555557.",
    ".355555557.",
    ".355555557.",
    ".777777777.",
    "...........",
};

// The same look over whatever was inside the button.
std::vector<std::string> bevel_only(std::vector<std::string> look) {
  for (auto& row : look)
    for (char& c : row)
      if (c == '5') c = '?';
  return look;
}

TEST(DrawButton, RaisedAndPressedDifferOnlyInTheBevel) {
  ButtonDesk b;
  drawbutton(kButton);
  EXPECT_PIXELS(kRaised, 10, 10);
  desk().btnpressed[kButton] = 1;
  drawbutton(kButton);
  EXPECT_PIXELS(kPressed, 10, 10);  // the caption stays where it was
  drawbutton(kButton);
  EXPECT_PIXELS(kPressed, 10, 10);
  desk().btnpressed[kButton] = 2;  // any value but 0 is pressed
  drawbutton(kButton);
  EXPECT_PIXELS(kPressed, 10, 10);
  EXPECT_TRUE(area_is(0, 18, 639, 479, kBackground));
}

TEST(DrawButton, OnlyAUsedSlotIsDrawn) {
  for (int16_t used : {0, 2, -1}) {
    ButtonDesk b;
    desk().btnused[kButton] = used;
    drawbutton(kButton);
    EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground)) << "btnused " << used;
  }
}

TEST(ButtonHit, PressedOnlyStrictlyInsideWithTheLeftButtonDown) {
  struct Case {
    int16_t left, x, y;
    int16_t answer;
  };
  const Case cases[] = {
      {-1, 15, 13, 1}, {-1, 11, 11, 1}, {-1, 19, 16, 1},                   // inside, corners included
      {-1, 10, 13, 0}, {-1, 20, 13, 0}, {-1, 15, 10, 0}, {-1, 15, 17, 0},  // on the outline
      {0, 15, 13, 0},                                                      // button up
  };
  for (const Case& c : cases) {
    ButtonDesk b;
    WindowDesk::mouse(c.left, c.x, c.y);
    EXPECT_EQ(buttonhit(kButton), c.answer) << c.x << "," << c.y;
    EXPECT_EQ(desk().btnpressed[kButton], c.answer);
    if (c.answer == 1) EXPECT_PIXELS(kPressed, 10, 10);
    else EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground)) << "a raised button is not repainted";
  }
}

TEST(ButtonHit, RepaintsOnlyWhenTheLookChanges) {
  ButtonDesk b;
  WindowDesk::mouse(-1, 15, 13);
  EXPECT_EQ(buttonhit(kButton), 1);
  EXPECT_PIXELS(kPressed, 10, 10);
  pc().fillrect(10, 10, 20, 17, 9);  // anything painted over it stays while it is held
  EXPECT_EQ(buttonhit(kButton), 1);
  EXPECT_TRUE(area_is(10, 10, 20, 17, 9));
  WindowDesk::mouse(-1, 20, 13);  // held, but moved onto the outline: released
  EXPECT_EQ(buttonhit(kButton), 0);
  EXPECT_PIXELS(bevel_only(kRaised), 10, 10);
  EXPECT_EQ(pc().screen().pixel(12, 12), 9) << "the inside is not filled";
  WindowDesk::mouse(-1, 15, 13);  // and back in: pressed again
  EXPECT_EQ(buttonhit(kButton), 1);
  EXPECT_PIXELS(bevel_only(kPressed), 10, 10);
  WindowDesk::mouse(0, 15, 13);
  EXPECT_EQ(buttonhit(kButton), 0);
  EXPECT_PIXELS(bevel_only(kRaised), 10, 10);
  pc().fillrect(10, 10, 20, 17, 9);
  EXPECT_EQ(buttonhit(kButton), 0);
  EXPECT_TRUE(area_is(10, 10, 20, 17, 9));
}

TEST(ButtonHit, ButtonsOfTheOtherWindowAndEmptySlotsDoNotReact) {
  {
    ButtonDesk b;
    desk().btnowner[kButton] = 2;
    desk().btnpressed[kButton] = 1;
    WindowDesk::mouse(-1, 15, 13);
    EXPECT_EQ(buttonhit(kButton), 0);
    WindowDesk::mouse(0, 15, 13);
    EXPECT_EQ(buttonhit(kButton), 0);
    EXPECT_EQ(desk().btnpressed[kButton], 1) << "its look changes when its window is active again";
    EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground));
  }
  {
    ButtonDesk b;  // btnx1 0 marks an empty slot for buttonhit, even when it was defined
    desk().btnx1[kButton] = 0;
    WindowDesk::mouse(-1, 15, 13);
    EXPECT_EQ(buttonhit(kButton), 0);
    EXPECT_EQ(desk().btnpressed[kButton], 0);
  }
}

TEST(Buttons, NumbersOutsideTheTableAreOutOfRange) {
  ButtonDesk b;
  for (int16_t n : {-1, 51, 99, -9}) {
    EXPECT_EQ(error_of([&] { buttonhit(n); }), err::kSubscriptOutOfRange) << n;
    EXPECT_EQ(error_of([&] { drawbutton(n); }), err::kSubscriptOutOfRange) << n;
  }
  EXPECT_EQ(error_of([] { buttonhit(0); }), 0);
  EXPECT_EQ(error_of([] { buttonhit(50); }), 0);
}

TEST(DrawButton, ABevelThatWouldLeaveSixteenBitsIsAnOverflow) {
  ButtonDesk b;
  desk().btnx2[kButton] = -32768;  // x2 - 1 does not fit
  EXPECT_EQ(error_of([] { drawbutton(kButton); }), err::kOverflow);
  EXPECT_TRUE(area_is(0, 0, 639, 479, kBackground)) << "nothing half drawn";
}

}  // namespace
}  // namespace vesk::test
