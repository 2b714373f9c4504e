// Temporary folders.
#include "common/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tools {
namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  // mkdtemp writes the real name over the six X characters in place, so templ is the folder's path
  // after the call.
  std::string templ = ((ec ? fs::path("/tmp") : base) / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(templ.data()))
    throw std::runtime_error("no temporary folder can be made as " + templ + ": " + std::strerror(errno));
  path_ = templ;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // With an error code the removal reports no failure by throwing, which a destructor must not do.
  fs::remove_all(path_, ec);
}

}  // namespace tools
