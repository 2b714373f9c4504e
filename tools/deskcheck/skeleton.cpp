// deskcheck --new: the skeleton desktop written into a new or empty folder.
#include "skeleton.h"

#include <filesystem>

#include "common/tool_error.h"
#include "host/output_file.h"

namespace deskcheck {
namespace fs = std::filesystem;

int write_skeleton(const std::string& dir) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as existing and is refused
  // below, where is_directory follows it; a link to an empty folder passes.
  if (fs::exists(fs::symlink_status(dir, ec))) {
    if (!fs::is_directory(dir, ec)) throw tools::ToolError(dir + ": exists and is no directory");
    const bool empty = fs::is_empty(dir, ec);
    // Tested before `empty`, since is_empty also gives false when it fails.
    if (ec) throw tools::ToolError(dir + ": cannot read it (" + ec.message() + "), so it cannot be told whether it is empty");
    if (!empty) throw tools::ToolError(dir + ": is not empty; a new desktop goes into a new or empty folder");
  }
  fs::create_directories(dir, ec);
  if (ec) throw tools::ToolError(dir + ": cannot make it (" + ec.message() + ")");
  int written = 0;
  for (const SkeletonFile& f : skeleton_files()) {
    std::string relative = f.dos_name;
    // "win\\main.win" becomes "win/main.win", so that parent_path below yields the win folder to
    // make.
    for (char& c : relative)
      if (c == '\\') c = '/';
    const fs::path path = fs::path(dir) / relative;
    fs::create_directories(path.parent_path(), ec);
    if (ec) throw tools::ToolError(path.parent_path().string() + ": cannot make it (" + ec.message() + ")");
    try {
      vesk::write_output_file(path.string(), f.bytes);
    } catch (const vesk::OutputFileError& e) {
      // Files written before the failure stay, so another run on this folder is refused as not
      // empty.
      throw tools::ToolError(e.what());
    }
    ++written;
  }
  return written;
}

}  // namespace deskcheck
