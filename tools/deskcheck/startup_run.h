#pragma once
// The desktop's own start-up run on a copy of a desktop directory: the boot screen, init2 and
// the first main-loop pass, which draws both windows with their scripts. Where it stops is
// what the desktop really does with the files: the error, the file and line it stopped at,
// and what the error trap then shows.
#include <string>

namespace deskcheck {

struct StartupStop {
  bool stopped = false;
  int error = 0;           // the run-time error; 0 when the program ended itself
  std::string file;        // the file in use, as the desktop named it
  int line = 0;            // the line of the item it read last there; 0 for a file read as bytes
  std::string shown;       // what the screen shows: the trap's message, or the line the program ended on
  bool in_boot_screen = false;  // it stopped in the boot screen, which a restart does not run again
  bool trap_fails = false; // the error trap could not show it (its own error in trap_error)
  int trap_error = 0;
};

// dir is a copy that the run may change (drawtext deletes an empty font file).
StartupStop run_startup(const std::string& dir);

// Copies a desktop directory for such a run: plain files and folders as they are (an unreadable
// file as an empty one that cannot be read), anything else (FIFOs, devices) as a FIFO, which
// the desktop refuses the same way, never opened. A ToolError when a readable file cannot be
// copied (a full disk).
void copy_desk(const std::string& from, const std::string& to);

}  // namespace deskcheck
