#pragma once
// The command words of window scripts (script_words.h): an item that is
// exactly one of them takes its arguments from the items that follow it in the window's file.
#include <cstdint>

#include "machine/bytes.h"

namespace vesk {
// Performs the item when it is a command word, reading its arguments under file number w;
// any other item does nothing.
void run_command_word(const Bytes& item, int16_t w);
}  // namespace vesk
