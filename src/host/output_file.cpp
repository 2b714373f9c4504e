// The temporary file is made by this code (never by the library that fills it), with the
// permissions a new file gets or those of the file it replaces, so that a replaced file keeps
// who may read it.
#include "host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace vesk {
namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw OutputFileError(path + ": cannot be written (" + why + ")");
}

// The temporary files being written, where a signal handler can find them: fixed slots of
// plain characters, each published by its flag only once its name is complete.
struct TemporarySlot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
constexpr int kMostTemporaries = 16;
TemporarySlot g_temporaries[kMostTemporaries];
static_assert(std::atomic<bool>::is_always_lock_free, "the flags are read inside a signal handler");

// The slot now holding TEMP, or -1 when none is free or the name is too long (the file is then
// only removed by the ordinary paths).
int note_temporary(const std::string& temp) {
  if (temp.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kMostTemporaries; ++i) {
    TemporarySlot& slot = g_temporaries[i];
    if (slot.used.load(std::memory_order_acquire)) continue;
    std::memcpy(slot.path, temp.c_str(), temp.size() + 1);
    slot.used.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void forget_temporary(int slot) {
  if (slot >= 0) g_temporaries[slot].used.store(false, std::memory_order_release);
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
  const int slot = note_temporary(temp);
  try {
    write(temp);
    flush_to_disk(path, temp);
    // Checked again just before the rename: the path may have changed while the file was made.
    existing_regular_file(path, old);
    if (::rename(temp.c_str(), path.c_str()) != 0) refuse(path, std::strerror(errno));
    forget_temporary(slot);
  } catch (...) {
    ::unlink(temp.c_str());
    forget_temporary(slot);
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

OutputFileStream::OutputFileStream(const std::string& path) : path_(path) {
  struct stat old;
  const bool replaces = existing_regular_file(path, old);
  temp_ = make_temporary(path, replaces, old);
  slot_ = note_temporary(temp_);
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) {
    const int e = errno;
    ::unlink(temp_.c_str());
    forget_temporary(slot_);
    refuse(path, std::strerror(e));
  }
}

OutputFileStream::~OutputFileStream() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  forget_temporary(slot_);
}

void OutputFileStream::write(const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) refuse(path_, std::strerror(n < 0 ? errno : ENOSPC));
    bytes += n;
    size -= size_t(n);
  }
}

void OutputFileStream::write_at(uint64_t offset, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::pwrite(fd_, bytes, size, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) refuse(path_, std::strerror(n < 0 ? errno : ENOSPC));
    bytes += n;
    offset += uint64_t(n);
    size -= size_t(n);
  }
}

void OutputFileStream::commit() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) refuse(path_, std::strerror(errno));
  flush_to_disk(path_, temp_);
  struct stat old;
  existing_regular_file(path_, old);
  if (::rename(temp_.c_str(), path_.c_str()) != 0) refuse(path_, std::strerror(errno));
  temp_.clear();
  forget_temporary(slot_);
  slot_ = -1;
}

void remove_output_temporaries_now() {
  for (TemporarySlot& slot : g_temporaries)
    if (slot.used.load(std::memory_order_acquire)) ::unlink(slot.path);
}

}  // namespace vesk
