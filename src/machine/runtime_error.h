#pragma once
// A run-time error: the one way any routine fails. It carries the number that the error trap
// looks up in its error texts; nothing returns an error code.
#include <array>
#include <exception>
#include <string>

namespace vesk {

class RuntimeError : public std::exception {
 public:
  explicit RuntimeError(int number) : number_(number), text_("run-time error " + std::to_string(number)) {}
  int number() const { return number_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int number_;
  std::string text_;
};

// The error numbers the system raises.
namespace err {
constexpr int kIllegalFunctionCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kTypeMismatch = 13;
constexpr int kOutOfStringSpace = 14;
constexpr int kBadFileNameOrNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIoError = 57;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kPermissionDenied = 70;
constexpr int kDiskNotReady = 71;
constexpr int kDiskMediaError = 72;
constexpr int kPathFileAccessError = 75;
constexpr int kPathNotFound = 76;
}  // namespace err

// Every number the system can raise with its standard text, in order: what ini\errors.ini
// should hold, and what reports outside the desktop say.
struct StandardError {
  int number;
  const char* text;
};
inline constexpr std::array<StandardError, 20> kStandardErrors = {{
    {err::kIllegalFunctionCall, "Illegal function call"},
    {err::kOverflow, "Overflow"},
    {err::kOutOfMemory, "Out of memory"},
    {err::kSubscriptOutOfRange, "Subscript out of range"},
    {err::kTypeMismatch, "Type mismatch"},
    {err::kOutOfStringSpace, "Out of string space"},
    {err::kBadFileNameOrNumber, "Bad file name or number"},
    {err::kFileNotFound, "File not found"},
    {err::kFileAlreadyOpen, "File already open"},
    {err::kDeviceIoError, "Device I/O error"},
    {err::kInputPastEnd, "Input past end of file"},
    {err::kBadRecordNumber, "Bad record number"},
    {err::kBadFileName, "Bad file name"},
    {err::kTooManyFiles, "Too many files"},
    {err::kDeviceUnavailable, "Device unavailable"},
    {err::kPermissionDenied, "Permission denied"},
    {err::kDiskNotReady, "Disk not ready"},
    {err::kDiskMediaError, "Disk-media error"},
    {err::kPathFileAccessError, "Path/File access error"},
    {err::kPathNotFound, "Path not found"},
}};

// The standard text of an error number; "" when the system never raises it.
inline const char* standard_error_text(int number) {
  for (const StandardError& e : kStandardErrors)
    if (e.number == number) return e.text;
  return "";
}

[[noreturn]] inline void raise_error(int number) { throw RuntimeError(number); }

// The program ends itself (shutdown, a missing mouse driver, a boot picture it cannot show):
// carried up to the program's entry with the exit status, and, when it is a failure, what the
// program could not do, for the user beside what the screen shows.
struct ProgramEnd {
  int status = 0;
  std::string reason;
};

}  // namespace vesk
