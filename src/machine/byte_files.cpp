// Byte files: opened for reading (and writing, where the host allows it), created empty when
// missing, read forward from byte 1; bytes past the end read as zeros.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/machine.h"

namespace vesk {
namespace {
constexpr int32_t kLongestText = 32767;  // the longest byte string the desktop can hold

[[noreturn]] void host_refused() { raise_error(Disk::error_number(errno)); }
}  // namespace

void Machine::note_file(int number) {
  if (const OpenFile* f = files_.find(number)) last_file_ = f->dos_name;
}

int Machine::freefile() {
  const int n = files_.lowest_free();
  if (n == 0) raise_error(err::kTooManyFiles);
  return n;
}

void Machine::openbinary(const Bytes& name, int number) {
  last_file_ = name;
  files_.check_free(number);
  const Disk::Resolved r = disk_.resolve_file(name);
  int fd = ::open(r.host_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM) && r.exists)
    fd = ::open(r.host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == EISDIR) raise_error(err::kPathFileAccessError);
  if (fd < 0) host_refused();
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    raise_error(err::kPathFileAccessError);
  }
  files_.take(number, OpenFile::Kind::kBinary, fd, r.host_path).dos_name = name;
}

Bytes Machine::readbytes(int number, int32_t count) {
  note_file(number);
  OpenFile& f = files_.get(number);
  if (count < 0) raise_error(err::kIllegalFunctionCall);
  if (count > kLongestText) raise_error(err::kOutOfStringSpace);
  Bytes out(size_t(count), '\0');
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::pread(f.fd, out.data() + got, out.size() - got, off_t(f.position - 1 + int64_t(got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      host_refused();
    }
    if (n == 0) break;  // the rest stays zero
    got += size_t(n);
  }
  f.position += count;
  return out;
}

int16_t Machine::readword(int number) {
  const Bytes b = readbytes(number, 2);
  return int16_t(uint16_t(uint8_t(b[0]) | (uint8_t(b[1]) << 8)));
}

void Machine::closefile(int number) { files_.close(number); }

int32_t Machine::filelength(int number) {
  note_file(number);
  OpenFile& f = files_.get(number);
  struct stat st;
  if (fstat(f.fd, &st) != 0) host_refused();
  return st.st_size > INT32_MAX ? INT32_MAX : int32_t(st.st_size);
}

void Machine::seekfile(int number, int32_t position) {
  note_file(number);
  OpenFile& f = files_.get(number);
  if (position < 1) raise_error(err::kBadRecordNumber);
  f.position = position;
}

void Machine::deletefile(const Bytes& name) {
  last_file_ = name;
  const auto matches = disk_.match_files(name);
  if (matches.empty()) raise_error(err::kFileNotFound);
  for (const auto& path : matches)
    if (files_.path_open(path)) raise_error(err::kFileAlreadyOpen);
  for (const auto& path : matches)
    if (::unlink(path.c_str()) != 0) raise_error(err::kPathFileAccessError);
}

}  // namespace vesk
