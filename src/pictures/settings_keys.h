#pragma once
// The keys of ini\system.ini, in one table that the boot screen reads the settings by and
// deskcheck checks them by: each key is compared with the whole item, byte for byte, and is
// followed by its value; any other item is a key without a value.
#include <array>
#include <cstdint>

#include "machine/bytes.h"
#include "state/desktop_state.h"

namespace vesk {

struct SettingKey {
  const char* key;
  int16_t DesktopState::*variable;
  bool colour;  // a palette index of the desktop mode, 0-15 (not checked by the boot screen)
};

inline constexpr std::array<SettingKey, 7> kSettingKeys{{
    {"bgcolour", &DesktopState::bgcolour, true},
    {"screenresx", &DesktopState::screenresx, false},
    {"screenresy", &DesktopState::screenresy, false},
    {"active-titlecolour", &DesktopState::activetitlecolour, true},
    {"appcolour", &DesktopState::appcolour, true},
    {"panelcolour", &DesktopState::panelcolour, true},
    {"inactive-titlecolour", &DesktopState::inactivetitlecolour, true},
}};

// The setting an item names, or nullptr.
inline const SettingKey* find_setting_key(const Bytes& item) {
  for (const SettingKey& s : kSettingKeys)
    if (item == s.key) return &s;
  return nullptr;
}

}  // namespace vesk
