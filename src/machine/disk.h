#pragma once
// The machine's only drive: a host directory that is its root and its current directory.
// DOS names use "\" (or "/"); a leading "\" or "C:" means the root. Each part of a name is
// matched without regard to case, an exact match first. No name reaches outside the root:
// ".." above it, or a link that leads out of it, is "Path not found" (76).
#include <cstdint>
#include <string>
#include <vector>

#include "machine/bytes.h"

namespace vesk {

class Disk {
 public:
  // root: the host directory; throws std::runtime_error when it is no directory.
  explicit Disk(const std::string& root);
  ~Disk();
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  struct Resolved {
    std::string host_path;  // where the file is, or would be created
    bool exists = false;
    bool regular = false;   // it exists and is a plain file (or a link to one)
  };
  // A name to open: wildcards are "Bad file name" (64), an empty name too; a missing
  // directory, or a way out of the root, is 76.
  Resolved resolve_file(const Bytes& dos_name) const;
  // Opens an existing plain file for reading (non-blocking) and gives its descriptor and its
  // length: 53 when it is missing, 75 when it is no plain file, and resolve_file's errors. An
  // exact name is opened in one step where the host confines the lookup to the root itself;
  // any other goes the way of resolve_file. host_path receives where the file is.
  int open_existing(const Bytes& dos_name, std::string& host_path, int64_t& length) const;
  // Opens a byte file: for reading and writing where the host allows it, for reading where
  // it allows only that, created empty when missing; 75 when it is no plain file, and
  // resolve_file's errors.
  int open_byte_file(const Bytes& dos_name, std::string& host_path, int64_t& length) const;
  // The host paths of the files that a name with "?" and "*" in its last part matches, in
  // one directory; a name without them matches the file itself when it exists.
  std::vector<std::string> match_files(const Bytes& dos_name) const;

  const std::string& root() const { return root_; }

  // The error number of a host refusal (errno).
  static int error_number(int host_errno);

 private:
  // Walks the directory parts; returns the host directory, raising 76 when one is missing.
  std::string walk_directories(const std::vector<std::string>& parts) const;
  bool inside_root(const std::string& host_path) const;
  // The exact name opened beneath the root in one step; -1 when the host cannot do that here
  // or refuses (errno says why), and the caller goes the long way.
  int open_beneath(const char* relative, int flags) const;
  std::string root_;
  int root_fd_ = -1;  // for lookups that the host keeps beneath the root; -1 without
  mutable bool beneath_unsupported_ = false;  // an old kernel, or a sandbox that forbids it
};

}  // namespace vesk
