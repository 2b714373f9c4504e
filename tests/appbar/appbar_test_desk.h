#pragma once
// A test desktop for the app bar: the window test desktop with a panel colour of its own, an
// app bar list written from entries, and one-pixel icons, so that an icon shows exactly where
// its first pixel lands.
#include <string>
#include <utility>
#include <vector>

#include "windows/window_test_desk.h"

namespace vesk::test {

constexpr int kPanel = 11;

struct AppBarDesk : WindowDesk {
  explicit AppBarDesk(TestDeskOptions options = {}) : WindowDesk(options) { desk().panelcolour = kPanel; }

  // ini\appbar.ini with these entries of icon file and command, DOS line ends.
  void appbar(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text = std::to_string(entries.size()) + "\r\n";
    for (const auto& [icon, command] : entries) text += icon + "," + command + "\r\n";
    t.write("ini\\appbar.ini", text);
  }

  void write(const std::string& dos_name, const std::string& bytes) { t.write(dos_name, bytes); }

  // An icon of one pixel in the colour: drawn at (x, y) it paints (x + 1, y + 1).
  void dot_icon(const std::string& name, int colour) { t.write(name, "1,1\r\n" + std::to_string(colour) + "\r\n"); }
};

}  // namespace vesk::test
