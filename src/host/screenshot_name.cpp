// Finding a free screenshot name.
#include "host/screenshot_name.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vesk {

std::string next_screenshot_name(const std::string& dir) {
  constexpr int kMostShots = 999;
  for (int n = 1; n <= kMostShots; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "vesk-%03d.png", n);
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    std::error_code ec;
    // symlink_status: a dangling link is a name that is taken too.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
      return dir == "." ? std::string(name) : path.string();
    }
  }
  return {};
}

}  // namespace vesk
