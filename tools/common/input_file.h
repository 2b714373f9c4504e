#pragma once
// The whole of an input file that a tool reads, refused with a message that names the path
// when it cannot be read or holds more than the tool accepts, so that a device such as
// /dev/zero or an endless pipe ends in a message instead of filling the memory.
#include <cstddef>
#include <string>

namespace tools {

// ToolError when PATH is a directory, cannot be read, or holds more than `limit` bytes;
// `what_fits` says in the message what the limit is for ("an icon of 640x480").
std::string read_input_file(const std::string& path, size_t limit, const std::string& what_fits);

}  // namespace tools
