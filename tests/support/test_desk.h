#pragma once
// A fresh desktop state and machine on a headless host, over a temporary desktop directory:
//   TestDesk t;            // empty directory, mouse installed, nobody at the keys
//   t.write("ini\\errors.ini", "053 File not found\r\n");
//   pc().fillrect(...);    // the routines under test reach desk() and pc() as usual
//   EXPECT_PIXELS(...)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/scratch_desk.h"
#include "common/temp_folder.h"
#include "state/desktop_state.h"
#include "host/headless_host.h"
#include "host/input_script.h"
#include "machine/machine.h"
#include "support/error_of.h"

namespace vesk::test {

struct TestDeskOptions {
  bool mouse = true;
  std::string script;  // input script text, run as the machine consults the host
  int month = 1, day = 1, year = 2000;
};

class TestDesk {
 public:
  explicit TestDesk(TestDeskOptions options = {});
  ~TestDesk();
  TestDesk(const TestDesk&) = delete;
  TestDesk& operator=(const TestDesk&) = delete;

  // Files of the desktop directory, by DOS name ("ini\\appbar.ini"); folders are made as needed.
  void write(const std::string& dos_name, const std::string& bytes);
  std::string read(const std::string& dos_name) const;
  bool exists(const std::string& dos_name) const;
  std::string host_path(const std::string& dos_name) const;
  // Copies the default desktop (as the build stages it: desk/ with its built fonts and boot
  // picture) into this desktop directory.
  void copy_default_desk();
  // What the boot screen sets from the default desktop's ini\system.ini, for a run that starts
  // at the restart point without having read the settings.
  void default_settings();
  const std::string& dir() const { return desk_.dir; }

  // More input for the host, in the input script's language.
  void script(const std::string& text);

  HeadlessHost& host() { return *desk_.host; }
  Machine& machine() { return *desk_.machine; }
  DesktopState& state() { return desk_.state; }

 private:
  tools::ScratchDesk desk_;
};

// A fresh temporary directory, removed with everything in it when the object goes.
using TempDir = tools::TempFolder;

// The first pixel of the screen that differs from the expected picture, for assertions:
// rows of characters, '.' = colour 0, '#' = colour 15, '0'-'9' 'a'-'f' = that colour,
// '?' = any colour. The picture's top left is at (x0, y0).
::testing::AssertionResult pixels_are(const std::vector<std::string>& picture, int x0, int y0);
#define EXPECT_PIXELS(picture, x0, y0) EXPECT_TRUE(::vesk::test::pixels_are(picture, x0, y0))

// Every pixel of the rectangle has the colour, or the first one that does not.
::testing::AssertionResult area_is(int x1, int y1, int x2, int y2, int colour);

}  // namespace vesk::test
