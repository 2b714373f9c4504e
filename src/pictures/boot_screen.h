#pragma once
// The boot screen: the boot picture, the settings of ini\system.ini with a progress line each.
namespace vesk {
void bootscreen();
}
