#pragma once
// The actions of ini\appbar.ini, in one table that a click on an app bar icon acts by and
// deskcheck checks by: the command of an entry is compared with the whole word, byte for
// byte; any other command makes its icon do nothing.
#include <array>

#include "machine/bytes.h"

namespace vesk {

enum class AppBarAction { kNone, kExitGui, kHidePanel };

struct AppBarActionWord {
  const char* word;
  AppBarAction action;
};

inline constexpr std::array<AppBarActionWord, 2> kAppBarActions{{
    {"exitgui", AppBarAction::kExitGui},      // shutdown
    {"hidepanel", AppBarAction::kHidePanel},  // the bar collapses into its strip
}};

inline AppBarAction find_appbar_action(const Bytes& command) {
  for (const AppBarActionWord& a : kAppBarActions)
    if (command == a.word) return a.action;
  return AppBarAction::kNone;
}

}  // namespace vesk
