// The scratch desktop: its directory, host, machine and state.
#include "common/scratch_desk.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tools {
namespace fs = std::filesystem;

namespace {
ScratchDeskSetup with_folders(std::initializer_list<const char*> folders) {
  ScratchDeskSetup setup;
  for (const char* f : folders) setup.folders.emplace_back(f);
  return setup;
}
}  // namespace

ScratchDesk::ScratchDesk(std::initializer_list<const char*> folders) : ScratchDesk(with_folders(folders)) {}

ScratchDesk::ScratchDesk(ScratchDeskSetup setup) : dir(setup.dir), host(std::move(setup.host)) {
  // The temporary folder exists only when no directory was given, so a directory of the caller's
  // is never removed by this object.
  if (dir.empty()) dir = temporary_.emplace("vesk-desk").path();
  for (const std::string& folder : setup.folders) fs::create_directories(fs::path(dir) / folder);
  if (!host) host = std::make_unique<vesk::HeadlessHost>();
  // Overwrites whatever desk_dir the caller's configuration held, and must come before the machine
  // is made from it.
  setup.config.desk_dir = dir;
  machine = std::make_unique<vesk::Machine>(*host, setup.config);
  install = std::make_unique<vesk::DeskInstall>(state, *machine);
}

ScratchDesk::~ScratchDesk() {
  // The reverse of the order of construction: the install was made from the state and the machine,
  // and the machine from the host. The state and the temporary folder are members that go after
  // this body.
  install.reset();
  machine.reset();
  host.reset();
}

void ScratchDesk::write(const std::string& name, const std::string& bytes) const { write(name, bytes.data(), bytes.size()); }

void ScratchDesk::write(const std::string& name, const void* data, size_t size) const {
  const fs::path path = fs::path(dir) / name;
  fs::create_directories(path.parent_path());
  // Closed before it is checked: a full disk shows only when the last bytes leave the buffer,
  // and a copy cut short would be read as an input that ends early.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), std::streamsize(size));
  out.close();
  if (!out) throw ScratchWriteError("cannot write the scratch copy " + path.string() + " (" + std::strerror(errno) + ")");
}

}  // namespace tools
