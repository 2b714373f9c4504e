// The table of file numbers.
#include "machine/file_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "machine/runtime_error.h"

namespace vesk {

FileTable::~FileTable() { close_all(); }

const OpenFile* FileTable::find(int number) const {
  if (number < 1 || number > kMaxFileNumber) return nullptr;
  return files_[size_t(number)].get();
}

OpenFile* FileTable::find(int number) { return const_cast<OpenFile*>(std::as_const(*this).find(number)); }

const OpenFile& FileTable::get(int number) const {
  const OpenFile* f = find(number);
  if (!f) raise_error(err::kBadFileNameOrNumber);
  return *f;
}

OpenFile& FileTable::get(int number) { return const_cast<OpenFile&>(std::as_const(*this).get(number)); }

void FileTable::check_free(int number) const {
  if (number < 1 || number > kMaxFileNumber) raise_error(err::kBadFileNameOrNumber);
  if (files_[size_t(number)]) raise_error(err::kFileAlreadyOpen);
}

OpenFile& FileTable::take(int number, OpenFile::Kind kind, int fd, std::string host_path) {
  check_free(number);
  auto f = std::make_unique<OpenFile>();
  f->kind = kind;
  f->fd = fd;
  f->host_path = std::move(host_path);
  files_[size_t(number)] = std::move(f);
  return *files_[size_t(number)];
}

void FileTable::close(int number) {
  OpenFile* f = find(number);
  if (!f) return;
  ::close(f->fd);
  files_[size_t(number)].reset();
}

void FileTable::close_all() {
  for (int n = 1; n <= kMaxFileNumber; ++n) close(n);
}

int FileTable::lowest_free() const {
  for (int n = 1; n <= kMaxFileNumber; ++n)
    if (!files_[size_t(n)]) return n;
  return 0;
}

bool FileTable::path_open(const std::string& host_path) const {
  struct stat want;
  if (stat(host_path.c_str(), &want) != 0) return false;
  for (const auto& f : files_) {
    struct stat have;
    if (f && fstat(f->fd, &have) == 0 && have.st_dev == want.st_dev && have.st_ino == want.st_ino) return true;
  }
  return false;
}

}  // namespace vesk
