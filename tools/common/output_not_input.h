#pragma once
// The check every tool makes before it writes: its output is none of its inputs, by device and
// inode, so that "-o in.png", "-o ./in.png", a hard link or a symbolic link to an input never
// replaces what the tool was given.
#include <initializer_list>
#include <string>

namespace tools {

// ToolError naming both files when OUTPUT is one of INPUTS (empty inputs are skipped); an
// output that does not exist yet is never an input.
void check_output_is_not_input(const std::string& output, std::initializer_list<std::string> inputs);

}  // namespace tools
