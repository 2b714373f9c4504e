#pragma once
// The file numbers 1 to 255, shared by byte files and text files: at most one file of either
// kind is open under a number. Each open file is a host file descriptor with its read state.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vesk {

constexpr int kMaxFileNumber = 255;
constexpr int kTextBufferSize = 512;
// Byte files are read a block at a time: a font's records and rows, asked for a few bytes at a
// time, then cost one read of the host's instead of one for each.
constexpr int kByteBlockSize = 4096;

struct OpenFile {
  enum class Kind { kBinary, kText };
  Kind kind = Kind::kBinary;
  int fd = -1;
  std::string host_path;
  std::string dos_name;  // as the desktop named it, for reports
  // Byte files: the next byte to read, counted from 1; the length as the open found it (the
  // machine never writes, so it is the length for as long as the file is open); the block
  // last read, from file offset block_offset, block_count bytes of it (-1: none yet).
  int64_t position = 1;
  int64_t length = 0;
  std::array<uint8_t, kByteBlockSize> block{};
  int64_t block_offset = 0;
  int block_count = -1;
  // Text files: the 512-byte buffer, the bytes in it, the next one to take, the file offset
  // of the next refill, whether the last refill came up short (the file ends with what the
  // buffer holds), and the "more data" flag that the end or a 1Ah clears for good.
  std::array<uint8_t, kTextBufferSize> buffer{};
  int count = 0;
  int next = 0;
  int64_t refill_offset = 0;
  bool short_refill = false;
  bool more_data = true;
};

class FileTable {
 public:
  FileTable() = default;
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // The open file under a number, or nullptr (numbers outside 1-255 are never open).
  OpenFile* find(int number) {
    if (number < 1 || number > kMaxFileNumber) return nullptr;
    OpenFile* f = files_[size_t(number)].get();
    return f && f->fd >= 0 ? f : nullptr;
  }
  const OpenFile* find(int number) const { return const_cast<FileTable*>(this)->find(number); }
  // Error 52 when the number is not open.
  OpenFile& get(int number) {
    OpenFile* f = find(number);
    if (!f) not_open();
    return *f;
  }
  const OpenFile& get(int number) const { return const_cast<FileTable*>(this)->get(number); }
  // Takes a number for an opened descriptor, with its read state fresh; error 52 outside
  // 1-255, 55 when taken.
  OpenFile& take(int number, OpenFile::Kind kind, int fd, std::string_view host_path);
  // Raises 55 when the number is taken, 52 when it is outside 1-255.
  void check_free(int number) const;
  void close(int number);
  void close_all();
  int lowest_free() const;  // 0 when all 255 are taken
  bool path_open(const std::string& host_path) const;

 private:
  [[noreturn]] static void not_open();
  // A closed number keeps its record (fd -1) for the next open: the desktop opens and closes
  // the same few numbers on every pass, and none of that need reach the allocator.
  std::array<std::unique_ptr<OpenFile>, kMaxFileNumber + 1> files_{};
};

}  // namespace vesk
