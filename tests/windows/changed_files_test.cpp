// Nothing read is kept between two passes: a window file, a font or an icon that is rewritten,
// replaced by a rename, deleted or, as a link, pointed at another file of the desktop between
// two passes shows in the next one exactly as if it had been so from the start.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "windows/window_test_desk.h"
#include "windows/windows.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

// A window whose "Controlup" line turns drawing on for the rest of the file on every pass: the
// text in the font, then the icon.
std::string window_file(int text_x) {
  return "100,100,300,250,\"Title\"\r\nButton,3,\"\",150,100,180,120\r\n\"Controlup 03,Text\"\r\n\"BB\"," +
         std::to_string(text_x) + ",10,0,\"mssans\"\r\nShowvesk,i.ico,60,10\r\n";
}
std::string font_with_b_at(uint16_t row_bits) { return FontBytes().glyph('B' - 32, 4, {0, row_bits, row_bits}).bytes(); }
const std::string kIconA = "2,2\r\n12,12,12,12\r\n", kIconB = "3,1\r\n9,10,11\r\n";

struct PassDesk : WindowDesk {
  PassDesk() {
    t.write("w1.win", window_file(10));
    t.write("fonts\\mssans.fnt", font_with_b_at(0x8000));
    t.write("i.ico", kIconA);
    DesktopState& d = desk();
    d.winfile[1] = "w1.win";
    d.winx1[1] = 100, d.winy1[1] = 100, d.winx2[1] = 300, d.winy2[1] = 250;
    d.wintitle[1] = "Title";
    d.wincount = 1;
    d.activewin = 1;
  }
  // The window framed afresh and its script read once, as after a drop.
  std::vector<uint8_t> pass() {
    drawwindow(1);
    desk().winredraw[1] = 1;
    runwindow(desk().winfile[1], 1);
    return std::vector<uint8_t>(pc().screen().pixels().begin(), pc().screen().pixels().end());
  }
  std::string path(const std::string& dos_name) { return t.host_path(dos_name); }
  void replace_by_rename(const std::string& dos_name, const std::string& bytes) {
    t.write("new.tmp", bytes);
    fs::rename(path("new.tmp"), path(dos_name));
  }
  void link(const std::string& dos_name, const std::string& target) {
    fs::remove(path(dos_name));
    fs::create_symlink(target, path(dos_name));
  }
};

struct Change {
  const char* what;
  std::function<void(PassDesk&)> before;  // how the desktop stands at the first pass, beyond its files
  std::function<void(PassDesk&)> change;  // what happens between the two passes
  std::function<void(PassDesk&)> from_start;  // the same desktop as it stands after the change
};

TEST(ChangedFiles, TheNextPassShowsEveryChange) {
  auto none = [](PassDesk&) {};
  const Change changes[] = {
      {"font rewritten", none, [](PassDesk& p) { p.t.write("fonts\\mssans.fnt", font_with_b_at(0x0100)); },
       [](PassDesk& p) { p.t.write("fonts\\mssans.fnt", font_with_b_at(0x0100)); }},
      {"font replaced by a rename", none,
       [](PassDesk& p) { p.replace_by_rename("fonts\\mssans.fnt", font_with_b_at(0x0030)); },
       [](PassDesk& p) { p.t.write("fonts\\mssans.fnt", font_with_b_at(0x0030)); }},
      {"font deleted", none, [](PassDesk& p) { fs::remove(p.path("fonts\\mssans.fnt")); },
       [](PassDesk& p) { fs::remove(p.path("fonts\\mssans.fnt")); }},
      {"font link pointed at another font",
       [](PassDesk& p) {
         p.t.write("fonts\\a.fnt", font_with_b_at(0x8000));
         p.t.write("fonts\\b.fnt", font_with_b_at(0x0001));
         p.link("fonts\\mssans.fnt", "a.fnt");
       },
       [](PassDesk& p) { p.link("fonts\\mssans.fnt", "b.fnt"); },
       [](PassDesk& p) { p.t.write("fonts\\mssans.fnt", font_with_b_at(0x0001)); }},
      {"icon rewritten", none, [](PassDesk& p) { p.t.write("i.ico", kIconB); },
       [](PassDesk& p) { p.t.write("i.ico", kIconB); }},
      {"icon replaced by a rename", none, [](PassDesk& p) { p.replace_by_rename("i.ico", kIconB); },
       [](PassDesk& p) { p.t.write("i.ico", kIconB); }},
      {"icon link pointed at another icon",
       [](PassDesk& p) {
         p.t.write("a.ico", kIconA);
         p.t.write("b.ico", kIconB);
         p.link("i.ico", "a.ico");
       },
       [](PassDesk& p) { p.link("i.ico", "b.ico"); }, [](PassDesk& p) { p.t.write("i.ico", kIconB); }},
      {"window file rewritten", none, [](PassDesk& p) { p.t.write("w1.win", window_file(30)); },
       [](PassDesk& p) { p.t.write("w1.win", window_file(30)); }},
      {"window file replaced by a rename", none, [](PassDesk& p) { p.replace_by_rename("w1.win", window_file(40)); },
       [](PassDesk& p) { p.t.write("w1.win", window_file(40)); }},
      {"window file link pointed at another window file",
       [](PassDesk& p) {
         p.t.write("a.win", window_file(10));
         p.t.write("b.win", window_file(50));
         p.link("w1.win", "a.win");
       },
       [](PassDesk& p) { p.link("w1.win", "b.win"); }, [](PassDesk& p) { p.t.write("w1.win", window_file(50)); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> first, second, expected;
    {
      PassDesk p;
      c.before(p);
      first = p.pass();
      c.change(p);
      second = p.pass();
    }
    {
      PassDesk p;
      c.from_start(p);
      expected = p.pass();
    }
    EXPECT_TRUE(second == expected) << "the second pass does not show the change";
    EXPECT_FALSE(second == first) << "the change shows nothing: the case tests nothing";
  }
}

TEST(ChangedFiles, AWindowFileDeletedBetweenTwoPassesIsMissingInTheNext) {
  PassDesk p;
  p.pass();
  fs::remove(p.path("w1.win"));
  EXPECT_EQ(error_of([&] { p.pass(); }), err::kFileNotFound);
}

}  // namespace
}  // namespace vesk::test
