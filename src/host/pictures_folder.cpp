// Finding the user's pictures folder.
#include "host/pictures_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vesk {
namespace {

// Candidate folders are tried in turn, and a value from the environment or the settings file
// counts only if it passes this directory test. The test takes an error code, so a path that
// cannot be examined gives false instead of an exception and the search moves on. Parsing works on
// text alone and leaves the disk check to its caller.
bool is_directory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

// The file holds shell assignments, one a line: XDG_PICTURES_DIR="$HOME/Pictures" or an
// absolute path in double quotes; # starts a comment. The last assignment counts, as when
// the shell reads it.
std::string pictures_dir_in_user_dirs(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string key = "XDG_PICTURES_DIR=";
    // The key includes the equals sign, so a longer variable name with the same beginning does not
    // match.
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) {
        // An earlier assignment must not survive a later one that cannot be resolved.
        found.clear();
        continue;
      }
      // With home /home/u, "$HOME/Pictures" loses its first 5 characters and becomes
      // /home/u/Pictures.
      value = home + value.substr(5);
    }
    found = value;
  }
  return found;
}

std::string pictures_folder(const EnvironmentLookup& environment) {
  const auto get = [&](const char* name) -> std::string {
    // Unset and empty variables both come back as "".
    const char* value = environment ? environment(name) : std::getenv(name);
    return value ? value : "";
  };
  const std::string from_environment = get("XDG_PICTURES_DIR");
  if (is_directory(from_environment)) return from_environment;
  const std::string home = get("HOME");
  std::string config = get("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    std::ifstream file(config + "/user-dirs.dirs");
    std::ostringstream text;
    // If the file cannot be opened, the text stays empty, the parser returns "", and the search
    // falls through.
    text << file.rdbuf();
    const std::string from_file = pictures_dir_in_user_dirs(text.str(), home);
    if (is_directory(from_file)) return from_file;
  }
  if (!home.empty() && is_directory(home + "/Pictures")) return home + "/Pictures";
  return ".";
}

}  // namespace vesk
