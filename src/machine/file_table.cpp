// The table of file numbers.
#include "machine/file_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include "machine/runtime_error.h"

namespace vesk {

FileTable::~FileTable() { close_all(); }

void FileTable::not_open() { raise_error(err::kBadFileNameOrNumber); }

void FileTable::check_free(int number) const {
  if (number < 1 || number > kMaxFileNumber) raise_error(err::kBadFileNameOrNumber);
  if (find(number)) raise_error(err::kFileAlreadyOpen);
}

// From here the table owns fd, and close() is what closes it. check_free raises before anything is
// stored, so after an error the descriptor is still the caller's.
OpenFile& FileTable::take(int number, OpenFile::Kind kind, int fd, std::string_view host_path) {
  check_free(number);
  auto& slot = files_[size_t(number)];
  if (!slot) slot = std::make_unique<OpenFile>();
  // The record may be left from an earlier file under this number, so the fields that track
  // reading are set back; a block_count left from that file would pass its bytes off as this
  // one's.
  OpenFile& f = *slot;
  f.kind = kind;
  f.fd = fd;
  f.host_path.assign(host_path);
  f.dos_name.clear();
  f.position = 1;
  f.length = 0;
  f.block_offset = 0;
  f.block_count = -1;
  f.count = 0;
  f.next = 0;
  f.refill_offset = 0;
  f.short_refill = false;
  f.more_data = true;
  return f;
}

// A number that is not open is ignored, which lets close_all run over the whole range.
void FileTable::close(int number) {
  OpenFile* f = find(number);
  if (!f) return;
  ::close(f->fd);
  f->fd = -1;
}

void FileTable::close_all() {
  for (int n = 1; n <= kMaxFileNumber; ++n) close(n);
}

int FileTable::lowest_free() const {
  for (int n = 1; n <= kMaxFileNumber; ++n)
    if (!find(n)) return n;
  return 0;
}

// Compares device and inode rather than text, so a link or another spelling of the same file
// counts as open.
bool FileTable::path_open(const std::string& host_path) const {
  struct stat want;
  if (stat(host_path.c_str(), &want) != 0) return false;
  for (const auto& f : files_) {
    struct stat have;
    if (f && f->fd >= 0 && fstat(f->fd, &have) == 0 && have.st_dev == want.st_dev && have.st_ino == want.st_ino) return true;
  }
  return false;
}

}  // namespace vesk
