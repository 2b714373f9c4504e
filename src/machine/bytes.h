#pragma once
// Texts of the desktop are byte strings: any byte may stand in them, 00h included.
#include <string>

namespace vesk {
using Bytes = std::string;
}
