// A tool's work with its failures reported.
#include "common/tool_main.h"

#include <exception>
#include <iostream>
#include <new>

namespace tools {

int run_tool(const char* tool, const std::function<int()>& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    std::cerr << tool << ": out of memory\n";
  } catch (const std::exception& e) {
    // The tools' own refusals and the output writer's name the file and say why.
    std::cerr << tool << ": " << e.what() << "\n";
  }
  return kStatusRefused;
}

}  // namespace tools
