#pragma once
// Every tool's main in one routine: its help, its wrong command lines and its exit statuses.
//   int main(int argc, char** argv) { return tools::run_tool({"icontool", kUsage}, argc, argv, run); }
// RUN gets the arguments after the program's name and returns the status; it throws UsageError
// for a wrong command line and anything else (ToolError above all) for a refused input or output.
//   0  done; --help, -h or help as the only argument prints the usage on standard output,
//      --version alone "TOOL (Vesk) VERSION", the one version of the whole build
//   1  refused: "TOOL: message" on standard error, never an abort (running out of memory too)
//   2  a wrong command line: "TOOL: message", a blank line and the usage on standard error
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

constexpr int kStatusDone = 0, kStatusRefused = 1, kStatusUsage = 2;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ToolInfo {
  const char* name;
  const char* usage;
};

// What the help and a wrong command line print: the tool's usage, then a blank line and the line
// that points every tool's user to the authors' guide.
std::string usage_text(const ToolInfo& tool);

using ToolWork = std::function<int(const std::vector<std::string>& args)>;

int run_tool(const ToolInfo& tool, int argc, char** argv, const ToolWork& work);

// --version as the only argument: prints "TOOL (Vesk) VERSION" on standard output and says true.
// run_tool asks it first; a main of its own asks it before anything else.
bool answer_version(const char* tool, int argc, const char* const* argv);

}  // namespace tools
