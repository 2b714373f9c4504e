#pragma once
// The file numbers 1 to 255, shared by byte files and text files: at most one file of either
// kind is open under a number. Each open file is a host file descriptor with its read state.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vesk {

constexpr int kMaxFileNumber = 255;
constexpr int kTextBufferSize = 512;

struct OpenFile {
  enum class Kind { kBinary, kText };
  Kind kind = Kind::kBinary;
  int fd = -1;
  std::string host_path;
  std::string dos_name;  // as the desktop named it, for reports
  // Byte files: the next byte to read, counted from 1.
  int64_t position = 1;
  // Text files: the 512-byte buffer, the bytes in it, the next one to take, the file offset
  // of the next refill, and the "more data" flag that the end or a 1Ah clears for good.
  std::array<uint8_t, kTextBufferSize> buffer{};
  int count = 0;
  int next = 0;
  int64_t refill_offset = 0;
  bool more_data = true;
};

class FileTable {
 public:
  FileTable() = default;
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // The open file under a number, or nullptr (numbers outside 1-255 are never open).
  OpenFile* find(int number);
  const OpenFile* find(int number) const;
  // Error 52 when the number is not open.
  OpenFile& get(int number);
  const OpenFile& get(int number) const;
  // Takes a number for an opened descriptor; error 52 outside 1-255, 55 when taken.
  OpenFile& take(int number, OpenFile::Kind kind, int fd, std::string host_path);
  // Raises 55 when the number is taken, 52 when it is outside 1-255.
  void check_free(int number) const;
  void close(int number);
  void close_all();
  int lowest_free() const;  // 0 when all 255 are taken
  bool path_open(const std::string& host_path) const;

 private:
  std::array<std::unique_ptr<OpenFile>, kMaxFileNumber + 1> files_{};
};

}  // namespace vesk
