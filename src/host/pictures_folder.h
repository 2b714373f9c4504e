#pragma once
// Where the window saves what the person asks for without naming a file (the screenshot key):
// the user's pictures folder, as desktops on this system find it.
#include <functional>
#include <string>

namespace vesk {

// An environment variable's value, or nullptr when it is not set (std::getenv by default).
using EnvironmentLookup = std::function<const char*(const char*)>;

// The first of these that is an existing directory: XDG_PICTURES_DIR from the environment (set
// for this run, the most particular wish); XDG_PICTURES_DIR in user-dirs.dirs of
// $XDG_CONFIG_HOME (default ~/.config), read as xdg-user-dir reads it; ~/Pictures; and at last
// the current directory, ".".
std::string pictures_folder(const EnvironmentLookup& environment = {});

// The XDG_PICTURES_DIR line of a user-dirs.dirs file's text, $HOME at its start replaced by
// home: "" when there is none, or when it needs a home that is unknown.
std::string pictures_dir_in_user_dirs(const std::string& text, const std::string& home);

}  // namespace vesk
