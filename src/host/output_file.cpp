// The temporary file is made by this code (never by the library that fills it), with the
// permissions a new file gets or those of the file it replaces, so that a replaced file keeps
// who may read it.
#include "host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace vesk {
namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw OutputFileError(path + ": cannot be written (" + why + ")");
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISLNK(mode)) return "it is a symbolic link, which would be replaced by a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, which would be replaced by a file";
  if (S_ISFIFO(mode)) return "it is a FIFO, which would be replaced by a file";
  if (S_ISSOCK(mode)) return "it is a socket, which would be replaced by a file";
  return "it is not a regular file";
}

// The target as it is now: false when missing; refuses anything that is not a regular file.
bool existing_regular_file(const std::string& path, struct stat& st) {
  if (path.empty()) throw OutputFileError("an output file needs a name");
  // The system would take the name only up to the NUL: another file than the one named.
  if (path.find('\0') != std::string::npos) throw OutputFileError(path.substr(0, path.find('\0')) + "\\x00...: a file name cannot hold a NUL byte");
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) refuse(path, kind_of(st.st_mode));
    return true;
  }
  if (errno != ENOENT && errno != ENOTDIR) refuse(path, std::strerror(errno));
  const std::string folder = folder_of(path);
  struct stat fst;
  if (::stat(folder.c_str(), &fst) != 0) refuse(path, "its folder " + folder + " " + (errno == ENOENT ? "does not exist" : std::strerror(errno)));
  if (!S_ISDIR(fst.st_mode)) refuse(path, folder + " is not a folder");
  return false;
}

// A name beside PATH that no other writer uses: this process's id and a counter, with the
// file's own name shortened so that the whole name stays within a folder entry's length.
std::string temporary_name(const std::string& path, int attempt) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + name.substr(0, 200) + ".tmp" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + (attempt ? "-" + std::to_string(attempt) : "");
}

std::string make_temporary(const std::string& path, bool replaces, const struct stat& old) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = temporary_name(path, attempt);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      refuse(path, std::string("no file can be made beside it: ") + std::strerror(errno));
    }
    // Who may read and write it; never set-user-ID or the like, which a picture must not get.
    if (replaces) (void)::fchmod(fd, old.st_mode & 0777);
    ::close(fd);
    return temp;
  }
  refuse(path, "no free name for a file beside it");
}

// The data is on disk before the rename, so that a crash right after it cannot leave an
// empty file where the old one was.
void flush_to_disk(const std::string& path, const std::string& temp) {
  const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = errno;
    if (fd >= 0) ::close(fd);
    refuse(path, std::string("its temporary file went missing: ") + std::strerror(e));
  }
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  const int e = errno;
  ::close(fd);
  if (!synced) refuse(path, std::strerror(e));
}

}  // namespace

void check_output_path(const std::string& path) {
  struct stat st;
  existing_regular_file(path, st);
  const std::string folder = folder_of(path);
  if (::access(folder.c_str(), W_OK) != 0) refuse(path, "its folder " + folder + " cannot be written to: " + std::strerror(errno));
}

void write_output_file(const std::string& path, const std::function<void(const std::string& temp_path)>& write) {
  struct stat old;
  const bool replaces = existing_regular_file(path, old);
  const std::string temp = make_temporary(path, replaces, old);
  try {
    write(temp);
    flush_to_disk(path, temp);
    // Checked again just before the rename: the path may have changed while the file was made.
    existing_regular_file(path, old);
    if (::rename(temp.c_str(), path.c_str()) != 0) refuse(path, std::strerror(errno));
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

void write_output_file(const std::string& path, std::string_view bytes) {
  write_output_file(path, [&](const std::string& temp) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) refuse(path, std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int e = n < 0 ? errno : ENOSPC;
        ::close(fd);
        refuse(path, std::strerror(e));
      }
      done += size_t(n);
    }
    if (::close(fd) != 0) refuse(path, std::strerror(errno));
  });
}

}  // namespace vesk
