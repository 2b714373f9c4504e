#pragma once
// A failure of the icon tool that the user can act on: its text is the whole message.
#include <stdexcept>

namespace icontool {
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace icontool
