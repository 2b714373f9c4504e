#pragma once
// The orderly way out: shade the desktop, say goodbye, return to text mode, end the program.
namespace vesk {
[[noreturn]] void shutdown();
}
