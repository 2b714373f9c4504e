// drawappbar: the panel to the pixel over the erased bar area, the entries read anew from the
// file on every call, and the lists it refuses.
#include <gtest/gtest.h>

#include "appbar/appbar.h"
#include "appbar/appbar_test_desk.h"

namespace vesk::test {
namespace {

// The panel's corners, with the desktop colour 5 beside them and the bar area's top at 453.
// Row 452 above the bar keeps what was there (9 here); the outline's bottom at 480 lies below
// the screen, so the fill reaches the last row.
//
//   x 157 ... 161          x 479 ... 483
//   452  9 9 9 9 9        452  9 9 9 9 9
//   453  5 0 0 0 0        453  0 0 0 0 5
//   454  5 0 7 7 7        454  7 7 3 0 5
//   455  5 0 7 b b        455  b b 3 0 5
//   479  5 0 7 b b        479  b b 3 0 5
TEST(DrawAppBar, PaintsThePanelOverTheErasedBarArea) {
  AppBarDesk t;
  t.appbar({});
  pc().fillrect(0, 440, 639, 479, 9);
  drawappbar();
  EXPECT_PIXELS((std::vector<std::string>{"99999", "50000", "50777", "507bb"}), 157, 452);
  EXPECT_PIXELS((std::vector<std::string>{"99999", "00005", "77305", "bb305"}), 479, 452);
  EXPECT_PIXELS((std::vector<std::string>{"507bb"}), 157, 479);
  EXPECT_PIXELS((std::vector<std::string>{"bb305"}), 479, 479);
  EXPECT_TRUE(area_is(0, 453, 157, 479, kBackground));
  EXPECT_TRUE(area_is(483, 453, 639, 479, kBackground));
  EXPECT_TRUE(area_is(160, 455, 480, 479, kPanel)) << "an empty list leaves the panel empty";
  EXPECT_TRUE(area_is(0, 440, 639, 452, 9));
}

TEST(DrawAppBar, ReadsTheEntriesAnewOnEveryCall) {
  AppBarDesk t;
  t.dot_icon("a.ico", 2);
  t.dot_icon("b.ico", 4);
  t.appbar({{"a.ico", "exitgui"}, {"b.ico", "hidepanel"}});
  drawappbar();
  const DesktopState& d = desk();
  EXPECT_EQ(d.appcount, 2);
  EXPECT_EQ(d.appicon[1], "a.ico");
  EXPECT_EQ(d.appcmd[1], "exitgui");
  EXPECT_EQ(d.appicon[2], "b.ico");
  EXPECT_EQ(d.appcmd[2], "hidepanel");

  // File 10 was closed: the next call opens it again and takes what it holds now.
  t.appbar({{"b.ico", "notes"}});
  drawappbar();
  EXPECT_EQ(d.appcount, 1);
  EXPECT_EQ(d.appicon[1], "b.ico");
  EXPECT_EQ(d.appcmd[1], "notes");
}

// Icon i's corner is (18 i + 144, 457): its first pixel lands at (18 i + 145, 458).
TEST(DrawAppBar, PlacesTheIconsEighteenColumnsApart) {
  AppBarDesk t;
  t.dot_icon("a.ico", 2);
  t.dot_icon("b.ico", 4);
  t.write("c.ico", "2,2\r\n6,16\r\n16,6\r\n");
  t.appbar({{"a.ico", "exitgui"}, {"b.ico", "hidepanel"}, {"c.ico", "notes"}});
  drawappbar();
  EXPECT_PIXELS((std::vector<std::string>{"bb", "b2"}), 162, 457);
  EXPECT_PIXELS((std::vector<std::string>{"b4b"}), 180, 458);
  EXPECT_PIXELS((std::vector<std::string>{"b6b", "bb6"}), 198, 458);
}

TEST(DrawAppBar, ACountOfNoneOrLessDrawsTheEmptyPanel) {
  for (const char* count : {"0", "-1"}) {
    SCOPED_TRACE(count);
    AppBarDesk t;
    t.write("ini\\appbar.ini", std::string(count) + "\r\n");
    drawappbar();
    EXPECT_EQ(desk().appcount, textvalue(count));
    EXPECT_TRUE(area_is(160, 455, 480, 479, kPanel));
  }
}

TEST(DrawAppBar, BadListsRaiseTheirErrors) {
  const std::string eleven = [] {
    std::string s = "11\r\n";
    for (int i = 0; i < 11; ++i) s += "a.ico,notes\r\n";
    return s;
  }();
  struct Case {
    const char* name;
    std::string file;  // empty: no ini\appbar.ini at all
    int error;
    bool ini_folder = true;
  };
  const Case cases[] = {
      {"missing", "", err::kFileNotFound},
      {"no ini folder", "", err::kPathNotFound, false},
      {"empty", " ", err::kInputPastEnd},
      {"fewer entries than its count", "2\r\na.ico,exitgui\r\n", err::kInputPastEnd},
      {"an icon without its command", "1\r\na.ico\r\n", err::kInputPastEnd},
      {"a missing icon file", "1\r\nnone.ico,exitgui\r\n", err::kFileNotFound},
      {"more entries than the tables hold", eleven, err::kSubscriptOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppBarDesk t;
    t.dot_icon("a.ico", 2);
    if (c.ini_folder) t.write("ini\\system.ini", "bgcolour,5\r\n");
    if (!c.file.empty()) t.write("ini\\appbar.ini", c.file);
    desk().appcount = 1;
    EXPECT_EQ(error_of(drawappbar), c.error);
    if (c.error == err::kSubscriptOutOfRange) {
      EXPECT_EQ(desk().appcount, 1) << "a refused list leaves the count inside the tables";
      EXPECT_TRUE(area_is(160, 455, 480, 479, kPanel)) << "no icon of a refused list is drawn";
    }
  }
}

}  // namespace
}  // namespace vesk::test
