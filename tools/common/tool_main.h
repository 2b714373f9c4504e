#pragma once
// The end of every tool's main: its work, and every failure turned into one line
// "TOOL: message" on standard error and status 1, never an abort (running out of memory
// included).
//   return tools::run_tool("picturetool", [&] { return make(args); });
#include <functional>

namespace tools {

constexpr int kStatusRefused = 1;

int run_tool(const char* tool, const std::function<int()>& work);

}  // namespace tools
