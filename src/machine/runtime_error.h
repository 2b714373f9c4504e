#pragma once
// A run-time error: the one way any routine fails. It carries the number that the error trap
// looks up in its error texts; nothing returns an error code.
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

// The error numbers the system raises, with the standard text of each in a comment.
namespace err {
constexpr int kIllegalFunctionCall = 5;   // "Illegal function call"
constexpr int kOverflow = 6;              // "Overflow"
constexpr int kOutOfMemory = 7;           // "Out of memory"
constexpr int kSubscriptOutOfRange = 9;   // "Subscript out of range"
constexpr int kTypeMismatch = 13;         // "Type mismatch"
constexpr int kOutOfStringSpace = 14;     // "Out of string space"
constexpr int kBadFileNameOrNumber = 52;  // "Bad file name or number"
constexpr int kFileNotFound = 53;         // "File not found"
constexpr int kFileAlreadyOpen = 55;      // "File already open"
constexpr int kDeviceIoError = 57;        // "Device I/O error"
constexpr int kInputPastEnd = 62;         // "Input past end of file"
constexpr int kBadRecordNumber = 63;      // "Bad record number"
constexpr int kBadFileName = 64;          // "Bad file name"
constexpr int kTooManyFiles = 67;         // "Too many files"
constexpr int kDeviceUnavailable = 68;    // "Device unavailable"
constexpr int kPermissionDenied = 70;     // "Permission denied"
constexpr int kDiskNotReady = 71;         // "Disk not ready"
constexpr int kDiskMediaError = 72;       // "Disk-media error"
constexpr int kPathFileAccessError = 75;  // "Path/File access error"
constexpr int kPathNotFound = 76;         // "Path not found"
}  // namespace err

// The standard text of an error number, for reports outside the desktop; "" when unknown.
inline const char* standard_error_text(int number) {
  switch (number) {
    case err::kIllegalFunctionCall: return "Illegal function call";
    case err::kOverflow: return "Overflow";
    case err::kOutOfMemory: return "Out of memory";
    case err::kSubscriptOutOfRange: return "Subscript out of range";
    case err::kTypeMismatch: return "Type mismatch";
    case err::kOutOfStringSpace: return "Out of string space";
    case err::kBadFileNameOrNumber: return "Bad file name or number";
    case err::kFileNotFound: return "File not found";
    case err::kFileAlreadyOpen: return "File already open";
    case err::kDeviceIoError: return "Device I/O error";
    case err::kInputPastEnd: return "Input past end of file";
    case err::kBadRecordNumber: return "Bad record number";
    case err::kBadFileName: return "Bad file name";
    case err::kTooManyFiles: return "Too many files";
    case err::kDeviceUnavailable: return "Device unavailable";
    case err::kPermissionDenied: return "Permission denied";
    case err::kDiskNotReady: return "Disk not ready";
    case err::kDiskMediaError: return "Disk-media error";
    case err::kPathFileAccessError: return "Path/File access error";
    case err::kPathNotFound: return "Path not found";
    default: return "";
  }
}

[[noreturn]] inline void raise_error(int number) { throw RuntimeError(number); }

// The program ends itself (shutdown, a missing mouse driver, a boot picture it cannot show):
// carried up to the program's entry with the exit status.
struct ProgramEnd {
  int status = 0;
};

}  // namespace vesk
