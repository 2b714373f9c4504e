#pragma once
// A desktop for programs that are not test suites, the fuzz targets and the benchmarks: a
// temporary directory with the folders asked for, a headless host, a machine and a desktop
// state installed as the current ones. The directory goes with the object.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "state/desktop_state.h"
#include "host/headless_host.h"

namespace vesk::test {

class ScratchDesk {
 public:
  explicit ScratchDesk(std::initializer_list<const char*> folders = {}) {
    std::string templ = (std::filesystem::temp_directory_path() / "vesk-fuzz-XXXXXX").string();
    if (!mkdtemp(templ.data())) abort();
    dir = templ;
    for (const char* folder : folders) std::filesystem::create_directories(dir + "/" + folder);
    host = std::make_unique<HeadlessHost>();
    MachineConfig config;
    config.desk_dir = dir;
    machine = std::make_unique<Machine>(*host, config);
    install = std::make_unique<DeskInstall>(state, *machine);
  }

  ~ScratchDesk() {
    install.reset();
    machine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  ScratchDesk(const ScratchDesk&) = delete;
  ScratchDesk& operator=(const ScratchDesk&) = delete;

  void write(const std::string& name, const std::string& bytes) const { write(name, bytes.data(), bytes.size()); }
  void write(const std::string& name, const void* data, size_t size) const {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) abort();
  }

  std::string dir;
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<Machine> machine;
  DesktopState state;
  std::unique_ptr<DeskInstall> install;
};

}  // namespace vesk::test
