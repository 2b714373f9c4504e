// Byte files: opened for reading (and writing, where the host allows it), created empty when
// missing, read forward from byte 1; bytes past the end read as zeros.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "machine/machine.h"

namespace vesk {
namespace {
constexpr int32_t kLongestText = 32767;  // the longest byte string the desktop can hold

[[noreturn]] void host_refused() { raise_error(Disk::error_number(errno)); }
}  // namespace

void Machine::note_other_file(int number) {
  if (const OpenFile* f = files_.find(number)) note_open(f->dos_name, number);
}

int Machine::freefile() {
  const int n = files_.lowest_free();
  if (n == 0) raise_error(err::kTooManyFiles);
  return n;
}

void Machine::openbinary(const Bytes& name, int number) {
  note_open(name, 0);
  files_.check_free(number);
  int64_t length = 0;
  const int fd = disk_.open_byte_file(name, open_path_, length);
  OpenFile& f = files_.take(number, OpenFile::Kind::kBinary, fd, open_path_);
  f.length = length;
  f.dos_name = name;
  last_file_number_ = number;
}

namespace {

// count bytes from file offset at straight into out; what lies past the end stays zero.
void read_direct(const OpenFile& f, int64_t at, size_t count, uint8_t* out) {
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(f.fd, out + got, count - got, off_t(at + int64_t(got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      host_refused();
    }
    if (n == 0) break;
    got += size_t(n);
  }
  std::fill(out + got, out + count, uint8_t(0));
}

// Makes the block that holds offset at the current one. False when at lies past the end.
bool load_block(OpenFile& f, int64_t at) {
  const int64_t start = at - at % kByteBlockSize;
  const bool loaded = f.block_count >= 0 && f.block_offset == start;
  // A short block ends the file: past its end nothing more is asked of the host.
  if (loaded) return at < start + f.block_count;
  ssize_t n;
  do n = ::pread(f.fd, f.block.data(), f.block.size(), off_t(start));
  while (n < 0 && errno == EINTR);
  if (n < 0) host_refused();
  f.block_offset = start;
  f.block_count = int(n);
  return at < start + n;
}

// count bytes from the file's position into out, the position moved past them.
void read_at_position(OpenFile& f, int32_t count, uint8_t* out) {
  if (count < 0) raise_error(err::kIllegalFunctionCall);
  if (count > kLongestText) raise_error(err::kOutOfStringSpace);
  const int64_t at = f.position - 1;
  if (count >= kByteBlockSize) {
    read_direct(f, at, size_t(count), out);  // a block would only be copied once more
  } else {
    int32_t done = 0;
    while (done < count && load_block(f, at + done)) {
      const int64_t in_block = at + done - f.block_offset;
      const int32_t take = int32_t(std::min<int64_t>(count - done, f.block_count - in_block));
      std::copy_n(f.block.data() + in_block, take, out + done);
      done += take;
    }
    std::fill(out + done, out + count, uint8_t(0));
  }
  f.position += count;
}

}  // namespace

void Machine::readbytes_to(int number, int32_t count, uint8_t* out) {
  note_file(number);
  read_at_position(files_.get(number), count, out);
}

void Machine::readbytes_at(int number, int32_t position, int32_t count, uint8_t* out) {
  note_file(number);
  OpenFile& f = files_.get(number);
  if (position < 1) raise_error(err::kBadRecordNumber);
  f.position = position;
  read_at_position(f, count, out);
}

Bytes Machine::readbytes(int number, int32_t count) {
  note_file(number);
  files_.get(number);
  if (count < 0) raise_error(err::kIllegalFunctionCall);
  if (count > kLongestText) raise_error(err::kOutOfStringSpace);
  Bytes out(size_t(count), '\0');
  readbytes_to(number, count, reinterpret_cast<uint8_t*>(out.data()));
  return out;
}

int16_t Machine::readword(int number) {
  uint8_t b[2];
  readbytes_to(number, 2, b);
  return int16_t(uint16_t(b[0] | b[1] << 8));
}

void Machine::closefile(int number) { files_.close(number); }

int32_t Machine::filelength(int number) {
  note_file(number);
  const OpenFile& f = files_.get(number);
  return f.length > INT32_MAX ? INT32_MAX : int32_t(f.length);
}

void Machine::seekfile(int number, int32_t position) {
  note_file(number);
  OpenFile& f = files_.get(number);
  if (position < 1) raise_error(err::kBadRecordNumber);
  f.position = position;
}

void Machine::deletefile(const Bytes& name) {
  note_open(name, 0);
  const auto matches = disk_.match_files(name);
  if (matches.empty()) raise_error(err::kFileNotFound);
  for (const auto& path : matches)
    if (files_.path_open(path)) raise_error(err::kFileAlreadyOpen);
  for (const auto& path : matches)
    if (::unlink(path.c_str()) != 0) raise_error(err::kPathFileAccessError);
}

}  // namespace vesk
