#pragma once
// Whether the boot screen will show a GIF file, and why not: the file is shown by the desktop's
// own decoder on a headless machine, and compared with giflib's reading of the same file.
#include <string>
#include <vector>

namespace picturetool {

struct BootGifVerdict {
  bool shown = false;                 // the boot screen shows it and goes on
  std::vector<std::string> problems;  // why it is not shown, or not shown as other programs show it
  std::vector<std::string> notes;     // things worth knowing that do not stop it
};

// The file at PATH: ToolError when it is missing, no regular file, or far larger than a boot
// picture.
BootGifVerdict check_boot_gif(const std::string& path);
// The bytes of a GIF file.
BootGifVerdict check_boot_gif_bytes(const std::string& bytes);

}  // namespace picturetool
