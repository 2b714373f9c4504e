#pragma once
// Names for the screenshots taken with the window's screenshot key: vesk-001.png, vesk-002.png
// and so on, never one that is there already.
#include <string>

namespace vesk {

// The first of vesk-001.png to vesk-999.png that does not exist in dir, as a path in dir;
// "" when all are taken.
std::string next_screenshot_name(const std::string& dir);

}  // namespace vesk
