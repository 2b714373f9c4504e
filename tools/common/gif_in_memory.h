#pragma once
// giflib reading a GIF file that is held in memory, for the checks that compare the desktop's
// decoder with giflib's:
//   tools::GifInMemory in(bytes);
//   if (!in.gif()) ... GifErrorString(in.open_error()) ...
//   DGifSlurp(in.gif());
// The file is closed when the object goes; the bytes must outlive it.
#include <gif_lib.h>

#include <cstddef>
#include <string>

namespace tools {

class GifInMemory {
 public:
  explicit GifInMemory(const std::string& bytes);
  ~GifInMemory();
  GifInMemory(const GifInMemory&) = delete;
  GifInMemory& operator=(const GifInMemory&) = delete;

  GifFileType* gif() const { return gif_; }  // null when giflib could not open the file
  int open_error() const { return open_error_; }

 private:
  static int read(GifFileType* gif, GifByteType* bytes, int length);
  const std::string& bytes_;
  size_t next_ = 0;
  int open_error_ = 0;
  GifFileType* gif_ = nullptr;
};

}  // namespace tools
