// Refusing an output that is one of the inputs.
#include "common/output_not_input.h"

#include "common/tool_error.h"
#include "host/same_file.h"

namespace tools {

void check_output_is_not_input(const std::string& output, std::initializer_list<std::string> inputs) {
  for (const std::string& input : inputs) {
    if (input.empty() || !vesk::same_file(output, input)) continue;
    throw ToolError(output + ": is the same file as the input " + input +
                    ", which would be replaced; write the output to another file");
  }
}

}  // namespace tools
