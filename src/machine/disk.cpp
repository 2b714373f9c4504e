// DOS names on the host's files, confined to the desktop directory.
#include "machine/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#define VESK_HAVE_OPENAT2 1
#endif
#endif

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "machine/runtime_error.h"

namespace vesk {
namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return true;
}

unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// DOS-style wildcards without regard to case: "*" any run of characters, "?" one character.
bool wildcard_match(const char* pattern, const char* name) {
  const char *star = nullptr, *resume = nullptr;
  while (*name) {
    if (*pattern == '*') { star = pattern++; resume = name; continue; }
    if (*pattern == '?' || (*pattern && lower(*pattern) == lower(*name))) { ++pattern; ++name; continue; }
    if (star) { pattern = star + 1; name = ++resume; continue; }
    return false;
  }
  while (*pattern == '*') ++pattern;
  return !*pattern;
}

// A name without a dot has an empty extension, which a trailing ".*" matches: "*.*" names
// every file of a directory, as a DOS user expects.
bool dos_name_match(const std::string& pattern, const std::string& name) {
  if (wildcard_match(pattern.c_str(), name.c_str())) return true;
  if (name.find('.') != std::string::npos || pattern.size() < 2 || pattern.compare(pattern.size() - 2, 2, ".*") != 0)
    return false;
  return wildcard_match(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
}

bool has_wildcard(const std::string& s) { return s.find_first_of("?*") != std::string::npos; }

struct DirCloser { void operator()(DIR* d) const { if (d) closedir(d); } };

// The entry of dir whose name is part: the exact name first, then one that differs only in
// case. mode is the entry's own (a link is a link: the only kind that can lead out).
bool find_entry(const std::string& dir, const std::string& part, std::string& found, mode_t& mode) {
  struct stat st;
  if (lstat((dir + "/" + part).c_str(), &st) == 0) {
    found = part;
    mode = st.st_mode;
    return true;
  }
  std::unique_ptr<DIR, DirCloser> d(opendir(dir.c_str()));
  if (!d) return false;
  while (dirent* e = readdir(d.get())) {
    if (same_ignoring_case(e->d_name, part)) {
      found = e->d_name;
      mode = lstat((dir + "/" + found).c_str(), &st) == 0 ? st.st_mode : S_IFLNK;
      return true;
    }
  }
  return false;
}

// The mode of what an entry stands for: a link's target, 0 when it has none.
mode_t target_mode(const std::string& path, mode_t entry_mode) {
  if (!S_ISLNK(entry_mode)) return entry_mode;
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Splits a DOS name into its parts; "C:" and a leading "\" both name the root, which is
// also the current directory, so they only drop away.
std::vector<std::string> split_name(const Bytes& dos_name) {
  std::string name = dos_name;
  if (name.size() >= 2 && name[1] == ':' && (name[0] == 'C' || name[0] == 'c')) name = name.substr(2);
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

Disk::Disk(const std::string& root) {
  char buf[PATH_MAX];
  if (!realpath(root.c_str(), buf) || !is_directory(buf)) throw std::runtime_error(root + ": no such directory");
  root_ = buf;
  root_fd_ = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Disk::~Disk() {
  if (root_fd_ >= 0) ::close(root_fd_);
}

int Disk::error_number(int host_errno) {
  switch (host_errno) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EACCES: case EPERM: case EROFS: return err::kPermissionDenied;
    case EISDIR: return err::kPathFileAccessError;
    case EMFILE: case ENFILE: return err::kTooManyFiles;
    case ENAMETOOLONG: return err::kBadFileName;
    default: return err::kDeviceIoError;
  }
}

bool Disk::inside_root(const std::string& host_path) const {
  char buf[PATH_MAX];
  // A link whose target cannot be resolved (it does not exist yet) could still lead out: an
  // open that creates the file would create it wherever the link points.
  if (!realpath(host_path.c_str(), buf)) return false;
  const std::string real = buf;
  return real == root_ || (real.size() > root_.size() && real.compare(0, root_.size(), root_) == 0 &&
                           (root_ == "/" || real[root_.size()] == '/'));
}

std::string Disk::walk_directories(const std::vector<std::string>& parts) const {
  std::vector<std::string> path;  // names below the root
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == ".") continue;
    if (p == "..") {
      if (path.empty()) raise_error(err::kPathNotFound);
      path.pop_back();
      continue;
    }
    std::string dir = root_;
    for (const auto& q : path) dir += "/" + q;
    std::string found;
    mode_t mode = 0;
    if (has_wildcard(p) || !find_entry(dir, p, found, mode)) raise_error(err::kPathNotFound);
    // A plain entry of a directory inside the root is inside it; only a link can lead out.
    const std::string entry = dir + "/" + found;
    if (S_ISLNK(mode) && !inside_root(entry)) raise_error(err::kPathNotFound);
    if (!S_ISDIR(target_mode(entry, mode))) raise_error(err::kPathNotFound);
    path.push_back(found);
  }
  std::string dir = root_;
  for (const auto& q : path) dir += "/" + q;
  return dir;
}

Disk::Resolved Disk::resolve_file(const Bytes& dos_name) const {
  if (dos_name.find('\0') != Bytes::npos) raise_error(err::kBadFileName);
  const auto parts = split_name(dos_name);
  if (parts.empty()) raise_error(err::kBadFileName);
  const std::string& last = parts.back();
  if (has_wildcard(last)) raise_error(err::kBadFileName);
  if (last == "." || last == "..") {
    // A directory, which the caller's open refuses; ".." may not climb above the root.
    std::vector<std::string> as_directory = parts;
    as_directory.emplace_back();
    return {walk_directories(as_directory), true};
  }
  const std::string dir = walk_directories(parts);
  std::string found;
  mode_t mode = 0;
  Resolved r;
  if (find_entry(dir, last, found, mode)) {
    r.host_path = dir + "/" + found;
    r.exists = true;
    if (S_ISLNK(mode) && !inside_root(r.host_path)) raise_error(err::kPathNotFound);
    r.regular = S_ISREG(target_mode(r.host_path, mode));
  } else {
    r.host_path = dir + "/" + last;
  }
  return r;
}

namespace {
// Non-blocking, so that a pipe or a device is refused by the check after the open rather than
// waited on; never a controlling terminal.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The name as a path below the root when every part of it is a plain name: "C:" and
// separators at either end dropped, a run of them taken as one. False when a part is "." or
// "..", holds a wildcard or a NUL, or the path does not fit: such a name goes the long way,
// which raises what it must.
bool exact_relative_path(const Bytes& dos_name, char* out, size_t size) {
  size_t i = 0, n = 0;
  if (dos_name.size() >= 2 && dos_name[1] == ':' && (dos_name[0] == 'C' || dos_name[0] == 'c')) i = 2;
  size_t part_start = 0;
  auto part_is_plain = [&] {
    const size_t len = n - part_start;
    return !(len == 1 && out[part_start] == '.') && !(len == 2 && out[part_start] == '.' && out[part_start + 1] == '.');
  };
  for (; i < dos_name.size(); ++i) {
    const char c = dos_name[i];
    if (c == '\\' || c == '/') {
      if (n == part_start) continue;  // a separator at the start, or one of a run
      if (!part_is_plain() || n + 1 >= size) return false;
      out[n++] = '/';
      part_start = n;
      continue;
    }
    if (c == '?' || c == '*' || c == '\0' || n + 1 >= size) return false;
    out[n++] = c;
  }
  if (n == part_start) {  // a separator at the end
    if (n == 0) return false;
    --n;
  } else if (!part_is_plain()) {
    return false;
  }
  out[n] = '\0';
  return true;
}

// The kind and length of an open file. Where the host has the plain call for it, that one:
// the library's fstat goes through the path lookup of an empty name, which costs more.
int stat_open_file(int fd, struct stat& st) {
#if defined(__linux__) && defined(__x86_64__)
  return int(syscall(SYS_fstat, fd, &st));
#else
  return fstat(fd, &st);
#endif
}

// Only plain files: a directory is refused, and a device or pipe could read forever or block.
int64_t plain_file_length(int fd) {
  struct stat st;
  if (stat_open_file(fd, st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    raise_error(err::kPathFileAccessError);
  }
  return st.st_size;
}

bool is_refusal(int host_errno) { return host_errno == EACCES || host_errno == EROFS || host_errno == EPERM; }
}  // namespace

int Disk::open_beneath(const char* relative, int flags) const {
#ifdef VESK_HAVE_OPENAT2
  if (root_fd_ < 0 || beneath_unsupported_) return -1;
  open_how how{};
  how.flags = uint64_t(flags | kOpenFlags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const long fd = syscall(SYS_openat2, root_fd_, relative, &how, sizeof how);
  if (fd < 0 && (errno == ENOSYS || errno == EPERM)) beneath_unsupported_ = true;
  return fd < 0 ? -1 : int(fd);
#else
  (void)relative, (void)flags, (void)beneath_unsupported_;  // no openat2 here: nothing to remember
  errno = ENOSYS;
  return -1;
#endif
}

int Disk::open_existing(const Bytes& dos_name, std::string& host_path, int64_t& length) const {
  char relative[PATH_MAX];
  int fd = exact_relative_path(dos_name, relative, sizeof relative) ? open_beneath(relative, O_RDONLY) : -1;
  if (fd >= 0) {
    host_path.assign(root_).append("/").append(relative);
  } else {
    const Resolved r = resolve_file(dos_name);
    if (!r.exists) raise_error(err::kFileNotFound);
    if (!r.regular) raise_error(err::kPathFileAccessError);
    fd = ::open(r.host_path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) raise_error(error_number(errno));
    host_path = r.host_path;
  }
  length = plain_file_length(fd);
  return fd;
}

int Disk::open_byte_file(const Bytes& dos_name, std::string& host_path, int64_t& length) const {
  char relative[PATH_MAX];
  int fd = -1;
  if (exact_relative_path(dos_name, relative, sizeof relative)) {
    fd = open_beneath(relative, O_RDWR);
    if (fd < 0 && is_refusal(errno)) fd = open_beneath(relative, O_RDONLY);
  }
  if (fd >= 0) {
    host_path.assign(root_).append("/").append(relative);
  } else {
    // A file that differs in case, one to create, or a name the host could not confine.
    const Resolved r = resolve_file(dos_name);
    fd = ::open(r.host_path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    if (fd < 0 && is_refusal(errno) && r.exists) fd = ::open(r.host_path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0 && errno == EISDIR) raise_error(err::kPathFileAccessError);
    if (fd < 0) raise_error(error_number(errno));
    host_path = r.host_path;
  }
  length = plain_file_length(fd);
  return fd;
}

std::vector<std::string> Disk::match_files(const Bytes& dos_name) const {
  if (dos_name.find('\0') != Bytes::npos) raise_error(err::kBadFileName);
  const auto parts = split_name(dos_name);
  if (parts.empty()) raise_error(err::kBadFileName);
  const std::string& last = parts.back();
  if (last == "." || last == "..") {
    std::vector<std::string> as_directory = parts;
    as_directory.emplace_back();
    walk_directories(as_directory);  // ".." may not climb above the root
    return {};                       // a directory is no file to delete
  }
  const std::string dir = walk_directories(parts);
  std::vector<std::string> out;
  if (!has_wildcard(last)) {
    std::string found;
    mode_t mode = 0;
    if (find_entry(dir, last, found, mode) && !S_ISDIR(target_mode(dir + "/" + found, mode))) {
      if (S_ISLNK(mode) && !inside_root(dir + "/" + found)) raise_error(err::kPathNotFound);
      out.push_back(dir + "/" + found);
    }
    return out;
  }
  std::unique_ptr<DIR, DirCloser> d(opendir(dir.c_str()));
  if (!d) return out;
  while (dirent* e = readdir(d.get())) {
    const std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (!dos_name_match(last, n)) continue;
    const std::string p = dir + "/" + n;
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    out.push_back(p);
  }
  return out;
}

}  // namespace vesk
