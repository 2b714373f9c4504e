#pragma once
// A failure of an authoring tool that the user can act on: its text is the whole message,
// already naming the file and, where there is one, the line.
#include <stdexcept>

namespace tools {
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace tools
