#pragma once
// A desktop directory on a headless machine with a fresh desktop state installed, for the
// programs that run desktop routines outside the desktop: the tools, the tests, the fuzz
// targets and the benchmarks.
//   tools::ScratchDesk desk({"fonts"});           // a new temporary directory, gone with the object
//   desk.write("fonts/a.fnt", bytes);
//   vesk::drawtext(...);                          // desk() and pc() are this state and machine
//   tools::ScratchDesk over({.dir = "mydesk"});  // an existing directory, left as it is
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/temp_folder.h"

#include "host/headless_host.h"
#include "machine/machine.h"
#include "state/desktop_state.h"

namespace tools {

// A file of the scratch directory could not be written whole (a full disk, a file size limit).
struct ScratchWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ScratchDeskSetup {
  std::string dir;                           // empty: a new temporary directory, removed at the end
  std::vector<std::string> folders;          // made inside the directory
  std::unique_ptr<vesk::HeadlessHost> host;  // empty: a headless host with no script
  vesk::MachineConfig config;                // its desk_dir becomes the directory
};

class ScratchDesk {
 public:
  explicit ScratchDesk(std::initializer_list<const char*> folders = {});
  explicit ScratchDesk(ScratchDeskSetup setup);
  ~ScratchDesk();
  ScratchDesk(const ScratchDesk&) = delete;
  ScratchDesk& operator=(const ScratchDesk&) = delete;

  // A file of the directory by its path below it ("ini/appbar.ini"), its folders made as needed.
  void write(const std::string& name, const std::string& bytes) const;
  void write(const std::string& name, const void* data, size_t size) const;

 private:
  std::optional<TempFolder> temporary_;  // declared first, so that the folder goes last

 public:
  std::string dir;
  std::unique_ptr<vesk::HeadlessHost> host;
  std::unique_ptr<vesk::Machine> machine;
  vesk::DesktopState state;
  std::unique_ptr<vesk::DeskInstall> install;
};

}  // namespace tools
