#pragma once
// A temporary folder for one fuzzing process, removed with everything in it when the process
// ends, as a static object: libFuzzer ends its runs by exit(), which destroys it.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace vesk::fuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "vesk-fuzz-XXXXXX").string();
    if (!mkdtemp(templ.data())) abort();
    path_ = templ;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace vesk::fuzz
