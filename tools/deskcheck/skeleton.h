#pragma once
// The skeleton desktop that deskcheck --new writes: a window, an app bar with its two actions,
// settings, palette, error texts, the system font and a boot picture, all of which pass
// deskcheck clean and run as they are.
#include <string>
#include <string_view>
#include <vector>

namespace deskcheck {

struct SkeletonFile {
  const char* dos_name;  // "win\\main.win"
  std::string_view bytes;
};

// Made at build time from skeleton/ and the built font and boot picture.
const std::vector<SkeletonFile>& skeleton_files();

// Writes the skeleton into DIR, made if missing; refuses (tools::ToolError) a DIR that exists
// and holds anything, so that nothing of a user's is overwritten. Gives the number of files.
int write_skeleton(const std::string& dir);

}  // namespace deskcheck
