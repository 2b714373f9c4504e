#pragma once
// A new folder in the system's temporary directory, removed with everything in it when the
// object goes; as a static object it goes when the process exits. Throws std::runtime_error
// when no folder can be made there.
#include <string>

namespace tools {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "vesk");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tools
