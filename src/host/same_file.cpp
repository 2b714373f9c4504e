// Comparing files by what they are on disk rather than by how they are spelt.
#include "host/same_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace vesk {
namespace {

// The path as the system would resolve it once the file exists: absolute, without "." or "..",
// and with the links of the folders that already exist followed.
std::string plain_path(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return path;
  const std::filesystem::path plain = std::filesystem::weakly_canonical(absolute, ec);
  return (ec ? absolute.lexically_normal() : plain).string();
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa, sb;
  const bool a_exists = ::stat(a.c_str(), &sa) == 0, b_exists = ::stat(b.c_str(), &sb) == 0;
  if (a_exists && b_exists) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (a_exists || b_exists) return false;
  return plain_path(a) == plain_path(b);
}

}  // namespace vesk
