// A tool's work with its help, its usage errors and its failures reported.
#include "common/tool_main.h"

#include <exception>
#include <iostream>
#include <new>
#include <string_view>

#include "state/screen_layout.h"

namespace tools {

bool answer_version(const char* tool, int argc, const char* const* argv) {
  if (argc != 2 || std::string_view(argv[1]) != "--version") return false;
  std::cout << tool << " (Vesk) " << vesk::layout::kVersion << "\n";
  return true;
}

std::string usage_text(const ToolInfo& tool) {
  return std::string(tool.usage) + "\nThe authors' guide to desktops and the tools: docs/guide.md in the Vesk sources.\n";
}

int run_tool(const ToolInfo& tool, int argc, char** argv, const ToolWork& work) {
  if (answer_version(tool.name, argc, argv)) return kStatusDone;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    std::cout << usage_text(tool);
    return kStatusDone;
  }
  try {
    return work(args);
  } catch (const UsageError& e) {
    std::cerr << tool.name << ": " << e.what() << "\n\n" << usage_text(tool);
    return kStatusUsage;
  } catch (const std::bad_alloc&) {
    std::cerr << tool.name << ": out of memory\n";
  } catch (const std::exception& e) {
    // The tools' own refusals and the output writer's name the file and say why.
    std::cerr << tool.name << ": " << e.what() << "\n";
  }
  return kStatusRefused;
}

}  // namespace tools
