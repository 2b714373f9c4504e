// The desktop vesk runs without -C, found relative to the program itself.
#include "app/default_desk.h"

#include <cctype>
#include <algorithm>
#include <filesystem>

#ifndef VESK_DESK_FROM_PROGRAM
#define VESK_DESK_FROM_PROGRAM "../share/vesk/desk"
#endif

namespace vesk {
namespace fs = std::filesystem;

// The desktop matches names without regard to case, so INI\ or Ini\ serve as well.
bool is_desktop_directory(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name == "ini" && entry.is_directory(ec)) return true;
  }
  return false;
}

std::string default_desk_dir(const std::string& program) {
  if (is_desktop_directory(".")) return ".";
  if (program.empty()) return ".";
  const fs::path folder = fs::path(program).parent_path();
  const fs::path installed = (folder / VESK_DESK_FROM_PROGRAM).lexically_normal();
  if (is_desktop_directory(installed.string())) return installed.string();
  // A build folder is told by its cache file, so that an installed vesk never takes some
  // unrelated desk folder beside its bin folder for its own.
  const fs::path build = folder.parent_path();
  std::error_code ec;
  if (fs::is_regular_file(build / "CMakeCache.txt", ec) && is_desktop_directory((build / "desk").string()))
    return (build / "desk").lexically_normal().string();
  return ".";
}

std::string running_program_path(const std::string& argv0, const char* path_variable) {
  std::error_code ec;
  // Linux names the running program's file here, with every symbolic link resolved: a vesk
  // reached through a link in another bin folder still finds the desktop beside its own file.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.string();
  // Without /proc (a chroot, say): the program as the shell found it.
  return program_from_argv0(argv0, path_variable);
}

std::string program_from_argv0(const std::string& argv0, const char* path_variable) {
  std::error_code ec;
  fs::path program;
  if (argv0.find('/') != std::string::npos) {
    program = argv0;
  } else if (!argv0.empty() && path_variable) {
    const std::string folders = path_variable;
    for (size_t start = 0; start <= folders.size();) {
      const size_t end = std::min(folders.find(':', start), folders.size());
      // An empty entry of PATH is the current directory.
      const fs::path candidate = fs::path(end > start ? folders.substr(start, end - start) : ".") / argv0;
      if (fs::is_regular_file(candidate, ec)) {
        program = candidate;
        break;
      }
      start = end + 1;
    }
  }
  if (program.empty()) return {};
  const fs::path resolved = fs::canonical(program, ec);
  return ec ? std::string() : resolved.string();
}

}  // namespace vesk
